/*
 * Runs countdowns, keeps them in a map by key and turns seconds into clock text. A TimeCounter
 * starts ticking in its constructor; OnInterval then passes the tick on to the listeners or, once
 * the time is below zero, disposes of the counter. The keyed functions mostly go through
 * getTimeCounter, which hides entries whose owner has expired. The text functions build on one
 * another and share no state with the timers.
 */
#include "framework/core/TimeManager.h"

#include <map>
#include <memory>
#include <utility>

#include "runtime/core/Log.h"
#include "runtime/core/Static.h"

namespace lark {

TimeCounter::TimeCounter(float time, float interval) : currentTime_(time), interval_(interval) {
    StartTicking();
}

void TimeCounter::RefreshTime(float time) {
    currentTime_ = time;
    // A running counter keeps its tick rhythm; a second timer beside the first would count down
    // twice as fast. A paused one stays paused.
    if (!ticking_.IsActive()) StartTicking();
}

void TimeCounter::AddIntervalListener(ListenerDelegate listener) {
    listeners_.Add(std::move(listener));
}

void TimeCounter::RemoveIntervalListener(const ListenerDelegate& listener) {
    listeners_.Remove(listener);
}

void TimeCounter::Dispose() {
    std::exchange(ticking_, {}).Cancel();
    listeners_.Clear();
    // An ended counter thus reads 0 and not the negative value of its last tick.
    currentTime_ = 0;
    isPause_ = false;
}

void TimeCounter::StartTicking() {
    ticking_ = rt::Every(this, interval_, [this] { OnInterval(); });
}

void TimeCounter::OnInterval() {
    if (isPause_) return;
    // Zero still ticks: a time of 2 with interval 1 tells 1, 0 and -1, and the fourth tick
    // disposes.
    if (currentTime_ >= 0) {
        tick();
    } else {
        Dispose();
    }
}

void TimeCounter::tick() {
    currentTime_ -= interval_;
    listeners_.Invoke(currentTime_);  // Last: a listener may remove, and so free, this counter.
}

namespace TimeManager {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

struct Entry {
    rt::Owner owner;
    std::unique_ptr<TimeCounter> counter;
};

auto& Timers() {
    static auto& timers = rt::Static<std::map<std::string, Entry, std::less<>>>();
    return timers;
}

}  // namespace

void Add(std::string_view key, float time, float interval, rt::Owner owner) {
    if (TimeCounter* counter = getTimeCounter(key)) {
        counter->RefreshTime(time);
        return;
    }
    // Needed before emplace, which leaves an existing key as it is: an entry with an expired
    // owner, hidden by getTimeCounter, would block the new one.
    std::erase_if(Timers(), [](const auto& timer) { return timer.second.owner.Expired(); });
    Timers().emplace(key, Entry{std::move(owner), std::make_unique<TimeCounter>(time, interval)});
}

void RefreshTime(std::string_view key, float time) {
    if (TimeCounter* counter = getTimeCounter(key)) counter->RefreshTime(time);
}

void Remove(std::string_view key) {
    // Looks in the map itself, so an entry whose owner has expired goes too.
    const auto found = Timers().find(key);
    if (found == Timers().end()) return;
    found->second.counter->Dispose();
    Timers().erase(found);
}

bool Contain(std::string_view key) {
    return getTimeCounter(key) != nullptr;
}

bool HasTimer(std::string_view key) {
    return Contain(key);
}

TimeCounter* getTimeCounter(std::string_view key) {
    const auto found = Timers().find(key);
    if (found == Timers().end() || found->second.owner.Expired()) return nullptr;
    return found->second.counter.get();
}

float getRemainTime(std::string_view key) {
    // Between the last two ticks this is below zero; an ended counter gives 0 without an error
    // line.
    if (const TimeCounter* counter = getTimeCounter(key)) return counter->GetRemainTime();
    rt::LogError("등록된 시간이 없음");
    return 0;
}

void Start(std::string_view key) {
    if (TimeCounter* counter = getTimeCounter(key)) counter->Start();
}

void Pause(std::string_view key) {
    if (TimeCounter* counter = getTimeCounter(key)) counter->Pause();
}

void AddTickListener(std::string_view key, TimeCounter::ListenerDelegate listener) {
    if (TimeCounter* counter = getTimeCounter(key)) {
        counter->AddIntervalListener(std::move(listener));
    }
}

void RemoveTickListener(std::string_view key, const TimeCounter::ListenerDelegate& listener) {
    if (TimeCounter* counter = getTimeCounter(key)) counter->RemoveIntervalListener(listener);
}

std::string& MakeTwoDigit(int n, std::string& text) {
    if (n < 10) text += '0';
    return text += std::to_string(n);
}

std::string& parseMinSec(int sec, std::string& text) {
    // Minutes are not wrapped at the hour: 6000 gives 100:00.
    MakeTwoDigit(sec / kMinute, text) += ':';
    return MakeTwoDigit(sec % kMinute, text);
}

std::string& parseHourMinSec(int sec, std::string& text) {
    MakeTwoDigit(sec / kHour, text) += ':';
    return parseMinSec(sec % kHour, text);
}

std::string& parseDayHourMinSec(int sec, std::string& text) {
    // Exactly one day stays in hours: 86400 gives 24:00:00.
    if (sec <= kDay) return parseHourMinSec(sec, text);
    text += std::to_string(sec / kDay) + 'D';
    return parseHourMinSec(sec % kDay, text);
}

}  // namespace TimeManager
}  // namespace lark
