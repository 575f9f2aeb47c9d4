#include "blocks/effects/Follower.h"

#include <utility>

#include "runtime/time/Clock.h"

namespace lark {

void Follower::SetTarget(rt::GameObject* start, rt::GameObject* target, float seconds,
                         float /*distanceRate*/, std::function<void()> onArrive) {
    startTarget = start;
    followTarget = target;
    duration = seconds;
    OnArrive = std::move(onArrive);
}

// By real time, so that a line takes as long at any frame rate.
void Follower::Update() {
    if (!followTarget) return;
    gameObject().SetPosition(
        rt::Lerp(startTarget->position(), followTarget->position(), rt::Clamp01(currentDuration_)));
    if (currentDuration_ < 1) {
        const float step = duration > 0 ? rt::Clock::Current().unscaledDeltaTime() / duration : 1;
        currentDuration_ += step;
        // A sum of equal steps may fall just short of 1.
        if (currentDuration_ > 1 - 1e-4f) currentDuration_ = 1;
    } else if (const auto onArrive = std::exchange(OnArrive, nullptr)) {
        onArrive();
    }
}

void Follower::OnDisable() {
    currentDuration_ = 0;
    followTarget = nullptr;
}

}  // namespace lark
