#pragma once

#include <string>
#include <string_view>

#include "runtime/core/Event.h"
#include "runtime/time/Timer.h"

namespace lark {

// A countdown in game time. Every interval it takes the interval off and tells its listeners the
// time left, down to the first value below zero; the tick after that ends it.
class TimeCounter final : public rt::Object {
public:
    using ListenerDelegate = rt::Delegate<float>;

    TimeCounter(float time, float interval);

    float GetRemainTime() const { return currentTime_; }
    // Also restarts a counter that has ended, without the listeners it had.
    void RefreshTime(float time);

    // Pausing drops ticks; it does not shift the moments at which they come.
    void Start() { isPause_ = false; }
    void Pause() { isPause_ = true; }

    void AddIntervalListener(ListenerDelegate listener);
    void RemoveIntervalListener(const ListenerDelegate& listener);

    void Remove() { Dispose(); }
    void Dispose();

private:
    void StartTicking();
    void OnInterval();
    void tick();

    rt::Event<float> listeners_;
    rt::TaskHandle ticking_;
    float currentTime_;
    float interval_;
    bool isPause_ = false;
};

// Countdowns by key. They outlive scenes, and one that has ended stays registered until it is
// removed. An operation on an absent key does nothing unless it says otherwise.
namespace TimeManager {

// An existing key only gets the new time. Name an owner when the key may be used again by another
// object, such as the same slot of the next level: the key is then dropped with its owner.
void Add(std::string_view key, float time, float interval, rt::Owner owner = {});
void RefreshTime(std::string_view key, float time);
void Remove(std::string_view key);

bool Contain(std::string_view key);
bool HasTimer(std::string_view key);
TimeCounter* getTimeCounter(std::string_view key);
// An absent key is an error line and 0.
float getRemainTime(std::string_view key);

void Start(std::string_view key);
void Pause(std::string_view key);

void AddTickListener(std::string_view key, TimeCounter::ListenerDelegate listener);
void RemoveTickListener(std::string_view key, const TimeCounter::ListenerDelegate& listener);

// Each appends to `text` and returns it.
std::string& MakeTwoDigit(int n, std::string& text);
std::string& parseMinSec(int sec, std::string& text);         // 02:05
std::string& parseHourMinSec(int sec, std::string& text);     // 01:02:05
std::string& parseDayHourMinSec(int sec, std::string& text);  // 1D00:00:01, above one day

}  // namespace TimeManager
}  // namespace lark
