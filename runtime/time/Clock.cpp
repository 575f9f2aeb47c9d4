/*
 * Turns frames into time. BeginFrame moves real time on, by the frame count in virtual mode or the
 * machine's clock in wall mode, and adds the scaled frame length to time_ and unsteppedTime_.
 * NextFixedStep then takes one fixedDeltaTime out of the latter per call; the call that returns
 * false also brings deltaTime() back to the frame's own value.
 */
#include "runtime/time/Clock.h"

#include <algorithm>
#include <thread>

namespace rt {
namespace {

using Seconds = std::chrono::duration<double>;
using SteadyClock = std::chrono::steady_clock;

// After a stall the game slows down instead of leaping ahead through a pile of fixed steps.
constexpr double kLongestFrame = 0.1;

}  // namespace

Clock::Clock(ClockMode mode)
    : mode_(mode),
      startedAt_(SteadyClock::now()),
      nextFrameAt_(startedAt_),
      utcAtStart_(std::chrono::system_clock::now()) {}

Clock::UtcTime Clock::UtcNow() const {
    if (mode_ == ClockMode::Wall) return std::chrono::system_clock::now() + utcOffset_;
    return utcAtStart_ + std::chrono::round<UtcTime::duration>(Seconds(realTime_)) + utcOffset_;
}

void Clock::SetUtcNow(UtcTime now) {
    utcOffset_ += now - UtcNow();
}

void Clock::BeginFrame() {
    ++frameCount_;
    const int virtualRate = virtualFrameRate > 0 ? virtualFrameRate : 60;
    double realDelta = 1.0 / virtualRate;
    if (mode_ == ClockMode::Virtual) {
        // Counted from the last change of rate, so that the times stay exact.
        if (virtualRate != rateSince_) {
            // With a change from 60 to 30 at frame 61, the base becomes 1 s at frame 60, and frame
            // 61 falls at 1 + 1/30 s.
            rateSince_ = virtualRate;
            timeAtRate_ = realTime_;
            frameAtRate_ = frameCount_ - 1;
        }
        realTime_ = timeAtRate_ + static_cast<double>(frameCount_ - frameAtRate_) / virtualRate;
    } else {
        const double now = WaitForWallFrame();
        // After a stall of 2 s, realTime_ moves by 2 but the frame's delta is 0.1.
        realDelta = std::min(now - realTime_, kLongestFrame);
        realTime_ = now;
    }
    realDeltaTime_ = static_cast<float>(realDelta);
    const double delta = realDelta * timeScale;
    deltaTime_ = static_cast<float>(delta);
    time_ += delta;
    unsteppedTime_ += delta;
}

bool Clock::NextFixedStep() {
    // Without the check for zero, a loop over the steps would never end.
    inFixedStep_ = fixedDeltaTime > 0 && unsteppedTime_ + kTimeTolerance >= fixedDeltaTime;
    if (inFixedStep_) {
        unsteppedTime_ -= fixedDeltaTime;
        ++fixedStepCount_;
    }
    return inFixedStep_;
}

double Clock::WaitForWallFrame() {
    if (targetFrameRate > 0) {
        std::this_thread::sleep_until(nextFrameAt_);
        const auto frame =
            std::chrono::round<SteadyClock::duration>(Seconds(1.0 / targetFrameRate));
        // A late frame moves the schedule up to now, so lost frames are not made up in a burst.
        nextFrameAt_ = std::max(nextFrameAt_ + frame, SteadyClock::now());
    }
    return Seconds(SteadyClock::now() - startedAt_).count();
}

}  // namespace rt
