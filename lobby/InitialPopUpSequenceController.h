#pragma once

#include <deque>
#include <functional>
#include <string>

#include "runtime/core/Behaviour.h"

namespace lark {

// The popups the lobby offers by itself on entry, one after another: the daily gift, then the
// starter pack. It removes itself when the queue is empty.
class InitialPopUpSequenceController final : public rt::Behaviour {
public:
    void CheckStart(std::function<void()> onComplete);
    void RegisterAction(std::function<void()> action) { actionQueue_.push_back(std::move(action)); }
    void Next();

    // Once per calendar day of the device: records today as the day of the last gift.
    static bool CanDailyGift();
    static bool CanPopUpStartPackPopUp();
    // The device's local date as "yyMMdd".
    static std::string Today();

private:
    void Start() override { CheckStart({}); }
    void Complete();
    void CheckDailyGift();
    void CheckStartPackPopUp();

    std::deque<std::function<void()>> actionQueue_;
    std::function<void()> onComplete_;
};

}  // namespace lark
