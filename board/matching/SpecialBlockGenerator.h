#pragma once

#include "board/drop/BlockSpawner.h"

namespace lark {

// A spawner that notes requests for a flamingo but never makes one. No level uses it.
class SpecialBlockGenerator final : public BlockSpawner {
public:
    bool isOnTimeCreateFlamingo() const { return isOnTimeCreateFlamingo_; }

private:
    void Start() override;

    bool isOnTimeCreateFlamingo_ = false;
};

}  // namespace lark
