#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/core/Singleton.h"
#include "services/packages/AssetBundle.h"

namespace lark {

// Stand-in: downloads nothing and checks nothing. A package is read from the shipped copy
// (assets/AssetBundleFiles/<name>.json) the first time it is asked for.
class AssetBundleDataManager final : public Singleton<AssetBundleDataManager> {
public:
    using ProgressCallback = std::function<void(float)>;
    using LoadedCallback = std::function<void(const AssetBundle*)>;

    bool IsReady() const { return isReady_; }
    void InitAssetBundleLoader() { isReady_ = true; }
    void ClearAll() {
        isReady_ = false;
        loaded_.clear();
    }

    // False when the package is not known. Otherwise the callback gets the package, or null when
    // it could not be loaded. An episode code above 0 first asks for that episode's texts.
    bool GetAssetBundle(const std::string& name, const ProgressCallback& onProgress,
                        const LoadedCallback& onLoaded, int episodeCode = 0);
    bool UnloadAssetBundle(const std::string& name) { return loaded_.erase(name) > 0; }

private:
    bool isReady_ = false;
    std::map<std::string, std::shared_ptr<const AssetBundle>> loaded_;
};

}  // namespace lark
