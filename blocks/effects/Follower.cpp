#include "blocks/effects/Follower.h"

#include <utility>

namespace lark {
namespace {
constexpr float kSecondsPerFrame = 0.016f;
}

void Follower::SetTarget(rt::GameObject* start, rt::GameObject* target, float seconds,
                         float /*distanceRate*/, std::function<void()> onArrive) {
    startTarget = start;
    followTarget = target;
    duration = seconds;
    OnArrive = std::move(onArrive);
    durationInterval_ = seconds > 0 ? kSecondsPerFrame / seconds : 1;
}

void Follower::Update() {
    if (!followTarget) return;
    gameObject().SetPosition(
        rt::Lerp(startTarget->position(), followTarget->position(), rt::Clamp01(currentDuration_)));
    if (currentDuration_ < 1) {
        currentDuration_ += durationInterval_;
    } else if (const auto onArrive = std::exchange(OnArrive, nullptr)) {
        onArrive();
    }
}

void Follower::OnDisable() {
    currentDuration_ = 0;
    followTarget = nullptr;
}

}  // namespace lark
