#pragma once

#include <chrono>
#include <cstdint>

namespace rt {

enum class ClockMode {
    Virtual,  // Every frame is exactly 1/60 s of real time, however long it takes to run.
    Wall,     // Frames follow the machine's clock, and wait to keep the target frame rate.
};

// Times closer than this count as the same moment, so a wait of 0.1f ends on frame 6 and not 7.
inline constexpr double kTimeTolerance = 1e-5;

// All times are in seconds and stand still during a frame. Game time is real time multiplied by the
// time scale; timers, routines, tweens and fixed steps run on it.
class Clock {
public:
    using UtcTime = std::chrono::system_clock::time_point;

    explicit Clock(ClockMode mode);
    static Clock& Current();

    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    int targetFrameRate = 60;   // Wall mode only; 0 or less runs flat out.
    int virtualFrameRate = 60;  // Virtual mode only: the real time of each frame.

    ClockMode mode() const { return mode_; }
    std::int64_t frameCount() const { return frameCount_; }  // 0 before the first frame.
    std::int64_t fixedStepCount() const { return fixedStepCount_; }
    double time() const { return time_; }
    double realTimeSinceStartup() const { return realTime_; }
    // This frame's game time; inside a fixed step, fixedDeltaTime.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
    // This frame's real time, whatever the time scale.
    float unscaledDeltaTime() const { return realDeltaTime_; }

    // The calendar time. In virtual mode it starts at the machine's and moves with the frames.
    UtcTime UtcNow() const;
    // Sets the calendar time, as a player would in the device's settings.
    void SetUtcNow(UtcTime now);

private:
    friend class Runtime;

    void BeginFrame();
    // Takes one fixed step out of the game time gathered so far, if there is enough.
    bool NextFixedStep();
    double WaitForWallFrame();

    ClockMode mode_;
    std::chrono::steady_clock::time_point startedAt_;
    std::chrono::steady_clock::time_point nextFrameAt_;
    UtcTime utcAtStart_;
    UtcTime::duration utcOffset_{};
    std::int64_t frameCount_ = 0;
    std::int64_t fixedStepCount_ = 0;
    double time_ = 0;
    double realTime_ = 0;
    double unsteppedTime_ = 0;
    float deltaTime_ = 0;
    float realDeltaTime_ = 0;
    int rateSince_ = 60;
    double timeAtRate_ = 0;
    std::int64_t frameAtRate_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace rt
