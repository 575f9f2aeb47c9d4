#pragma once

#include <functional>

#include "runtime/core/GameObject.h"

namespace lark {

// Moves its object from one object to another, both of which may move meanwhile, and then stays on
// the target until it is disabled. It runs on real time, so the time scale does not hurry it.
class Follower final : public rt::Behaviour {
public:
    rt::Ref<rt::GameObject> followTarget;
    rt::Ref<rt::GameObject> startTarget;
    float duration = 0;
    std::function<void()> OnArrive;  // Called once.

    // `distanceRate` has no effect.
    void SetTarget(rt::GameObject* start, rt::GameObject* target, float seconds, float distanceRate,
                   std::function<void()> onArrive);

private:
    void Update() override;
    void OnDisable() override;

    float currentDuration_ = 0;  // The share of the way.
};

}  // namespace lark
