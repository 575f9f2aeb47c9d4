#pragma once

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <string_view>

#include "runtime/core/GameObject.h"

namespace rt {
class Animator;
}

namespace lark {

// What the two effect players share: the triggers of an effect and how long each one plays. The
// trigger "X" belongs to the animator's clip "FX_X".
class EffectPlayer : public rt::Behaviour {
public:
    using Callback = std::function<void()>;
    using Times = std::map<std::string, float, std::less<>>;

    static constexpr float kWholeClip = std::numeric_limits<float>::infinity();
    static std::string ClipName(std::string_view trigger) { return "FX_" + std::string(trigger); }

    // Set by the template.
    float duration = 0;
    rt::GameObject* childContainer = nullptr;
    Times triggerAndEndTimeDic;  // An end time cuts its clip short, but never stretches it.

    // Freezes the picture. Timers go on.
    void Stop();
    void AddChild(rt::GameObject& child) { child.SetParent(childContainer); }
    void OnToPool() {}

protected:
    void Awake() override;
    virtual void OnMissingClip(const std::string& /*trigger*/) {}

    void Animate(std::string_view trigger);
    // An unknown trigger is an error line and takes no time, so whoever waits for it goes on.
    float PlayTime(std::string_view trigger) const;

private:
    rt::Animator* animator_ = nullptr;
    Times playTimes_;
};

// Calls its listener once for every play whose time has run out, always on a later frame.
class Effector final : public EffectPlayer {
public:
    std::string currentTrigger;

    // Waits for `duration`.
    void Play();
    void Play(std::string_view trigger);
    void Play(std::string_view trigger, float delay);

    // Replaces the listener. It stays until it is removed, also in the pool.
    void AddOnCompleteListener(Callback listener) { onComplete_ = std::move(listener); }
    void RemoveListener() { onComplete_ = nullptr; }

    // Calls the listener now. For a clip's end event.
    void OnEffectComplete(std::string_view trigger = {});

private:
    void OnMissingClip(const std::string& trigger) override;

    void CompleteAfter(float seconds);
    rt::Routine PlayDelay(float delay);

    Callback onComplete_;
    std::string triggerName_;
};

// Calls each play's callback exactly once: at its own time, or early when the next play starts.
class EffectorByTimer final : public EffectPlayer {
public:
    void Play(std::string_view trigger, Callback onComplete);
    void StartTimer(std::string_view trigger, Callback onComplete);

    // Calls the pending callback now. For a clip's end event.
    void OnEffectComplete();

private:
    Callback onComplete_;
    rt::TaskHandle lastTimer_;
};

}  // namespace lark
