#pragma once

#include "framework/core/Singleton.h"
#include "runtime/core/Reactive.h"

namespace lark {

// Stand-in: holds the total that a level's result record reads. Nothing adds to it yet.
class ScoreManager final : public Singleton<ScoreManager> {
public:
    rt::Reactive<int> totalScore;
};

}  // namespace lark
