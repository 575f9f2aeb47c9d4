/*
 * Shows the start-up pop-ups one at a time from a queue. CheckStart fills the queue and runs the
 * first action; each action either shows its pop-up, whose closing calls Next, or calls Next at
 * once. When the queue is empty, the completion callback runs and the object destroys itself.
 */
#include "lobby/InitialPopUpSequenceController.h"

#include <chrono>
#include <ctime>

#include "data/DataManager.h"
#include "data/GlobalFunctions.h"
#include "framework/popup/DefaultPopup.h"
#include "framework/popup/PopupManager.h"
#include "runtime/core/World.h"
#include "runtime/time/Clock.h"
#include "services/store/IAPManager.h"

namespace lark {

void InitialPopUpSequenceController::CheckStart(std::function<void()> onComplete) {
    onComplete_ = std::move(onComplete);
    RegisterAction([this] { CheckDailyGift(); });
    RegisterAction([this] { CheckStartPackPopUp(); });
    Next();
}

void InitialPopUpSequenceController::Next() {
    if (actionQueue_.empty()) return Complete();
    // Taken off the queue before it runs, since the action may call Next itself and must not meet
    // itself again.
    std::function<void()> action = std::move(actionQueue_.front());
    actionQueue_.pop_front();
    action();
}

void InitialPopUpSequenceController::Complete() {
    // The callback leaves the member before it is called, so a second Complete cannot run it
    // again.
    if (onComplete_) std::exchange(onComplete_, {})();
    gameObject().Destroy();
}

// The local day as two digits each of year, month and day, so the gift's day changes at the
// player's midnight.
std::string InitialPopUpSequenceController::Today() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(rt::Clock::Current().UtcNow());
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    std::strftime(text, sizeof text, "%y%m%d", &local);
    return text;
}

bool InitialPopUpSequenceController::CanDailyGift() {
    std::string& last = DataManager::StatisticInfo().lastDailyGiftDate;
    const std::string today = Today();
    if (last == today) return false;
    // A true answer uses the day up, even if no pop-up then appears; call this only to give the
    // gift.
    last = today;
    return true;
}

bool InitialPopUpSequenceController::CanPopUpStartPackPopUp() {
    if (GlobalFunctions::IsOffline()) return false;
    if (!IAPManager::IsReady()) {
        // Starts the store for a later visit; the shown flag stays unset, so the offer is not used
        // up.
        IAPManager::Initialize();
        return false;
    }
    UserStatisticInfo& statistics = DataManager::StatisticInfo();
    // The pack is for players who never paid, as on the way to the jewel shop.
    if (!DataManager::Instance()->IsAbleToOpenStarterPack()) return false;
    if (statistics.boughtStartPack == 1 || statistics.didOpenStarterPackPopup) return false;
    statistics.didOpenStarterPackPopup = true;
    return true;
}

void InitialPopUpSequenceController::CheckDailyGift() {
    if (!CanDailyGift()) return Next();
    auto* popup = PopupManager::Instance()->ShowPopup<DefaultPopup>(&PopupLibrary::PopUpDailyGift);
    // No pop-up means no closing, so the queue must be moved on here or it would stop.
    if (!popup) return Next();
    popup->SetPopupClosedAction({this, &InitialPopUpSequenceController::Next});
}

void InitialPopUpSequenceController::CheckStartPackPopUp() {
    if (!CanPopUpStartPackPopUp()) return Next();
    auto* popup = PopupManager::Instance()->ShowPopup<DefaultPopup>(&PopupLibrary::PopUpStaterPack);
    if (!popup) return Next();
    popup->SetPopupClosedAction({this, &InitialPopUpSequenceController::Next});
}

}  // namespace lark
