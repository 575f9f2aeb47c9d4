#pragma once

#include "framework/core/Singleton.h"

namespace lark {

// Stand-in: loads no asset packages yet, so it is ready as soon as it is started.
class AssetBundleDataManager final : public Singleton<AssetBundleDataManager> {
public:
    bool IsReady() const { return isReady_; }
    void InitAssetBundleLoader() { isReady_ = true; }
    void ClearAll() { isReady_ = false; }

private:
    bool isReady_ = false;
};

}  // namespace lark
