/*
 * Offers the player more lives through one of two popups and carries out their buttons. A stored
 * flag decides which popup opens: claiming the free lives sets it, and from then on ShowLifePopup
 * opens the one that sells them. A refill adds kLivesPerRefill lives through LifeSystem, refreshes
 * the top bar and closes the popup. The advert and jewel handlers just start their work, and a
 * callback finishes it once the answer is in.
 */
#include "lobby/popups/LifePopups.h"

#include "data/DataManager.h"
#include "data/GlobalFunctions.h"
#include "data/player/LifeSystem.h"
#include "framework/popup/PopupManager.h"
#include "framework/ui/UILoadingBlocker.h"
#include "level_ui/popups/AdvertRoad.h"
#include "lobby/topbar/UILobbyMain.h"
#include "lobby/topbar/UITopUIGroupInfo.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/core/Format.h"
#include "runtime/storage/Preferences.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"
#include "services/store/PaymentManager.h"

namespace lark {
namespace {

void ShowConnectionLost() {
    PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpConnectionLost);
}

}  // namespace

// Any stored value other than 1 selects the bonus popup. The action is moved into the popup that
// ShowPopup returns; if that is null, the action is dropped without running.
void ShowLifePopup(rt::Delegate<> whenLivesGained) {
    PopupManager& popups = *PopupManager::Instance();
    if (rt::Preferences::Current().GetInt(kBonusLifeKey) == 1) {
        if (auto* popup = popups.ShowPopup<BuyLifePopup>(&PopupLibrary::BuyLifePopup, true)) {
            popup->SetPopupClosedActionWhenPurchase(std::move(whenLivesGained));
        }
    } else if (auto* popup =
                   popups.ShowPopup<BonusLifePopup>(&PopupLibrary::BonusLifePopup, true)) {
        popup->SetPopupClosedAction(std::move(whenLivesGained));
    }
}

void BonusLifePopup::Awake() {
    DefaultPopup::Awake();
    if (GlobalFunctions::IsOffline() && claimButton) claimButton->SetActive(true);
}

void BonusLifePopup::OnClaimButton() {
    myLog.Log("Reward claim button");
    LifeSystem::Instance()->AddLife(kLivesPerRefill);
    // Set here and not in RewardADResult, so lives earned by an advert leave the free claim open.
    rt::Preferences::Current().SetInt(kBonusLifeKey, 1);
    UILobbyMain::UpdateTopUIInfo();
    Close();
}

void BonusLifePopup::OnADRewardButton() {
    if (GlobalFunctions::IsOffline()) {
        ShowConnectionLost();
        Close();
        return;
    }
    myLog.Log("OnADRewardButton button");
    // The answer can come after the popup has gone, hence a Ref that is tested before use and not
    // a bare this.
    AskForAdvert(Enum_AD_Type::Life_Popup, [self = rt::Ref<BonusLifePopup>(this)](bool result) {
        if (self) self->RewardADResult(result);
    });
}

// Closes on failure too, unlike BuyLifePopup, which then stays open with its buy button.
void BonusLifePopup::RewardADResult(bool result) {
    if (result) {
        NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::ADD_LIFE_5);
        LifeSystem::Instance()->AddLife(kLivesPerRefill);
        UILobbyMain::UpdateTopUIInfo();
    } else {
        myLog.LogError("광고 보상 획득 실패.");
    }
    Close();
}

void BuyLifePopup::PlayPopupInAnimation() {
    UITopUIGroupInfo::TopUI_UpFront();
    SimplePopup::PlayPopupInAnimation();
    // A second showing without a close between would otherwise leave two loops writing the same
    // texts.
    timer_.Cancel();
    timer_ = StartRoutine(CoTimer());
    CheckNetworkForAd();
}

// Has no end of its own: OnPopupClosed or a new showing stops it through timer_. Each pass writes
// the texts before it waits, so the wait delays just the updates.
rt::Routine BuyLifePopup::CoTimer() {
    for (;;) {
        const LifeSystem& lives = *LifeSystem::Instance();
        if (remainTimeToGetNextLife) {
            remainTimeToGetNextLife->text =
                rt::Format("+1 in {0}", GlobalFunctions::GetTimeString(lives.LifeRemainSec()));
        }
        if (lifeCount) lifeCount->text = std::to_string(lives.CurrentLifeCount());
        co_await rt::WaitSeconds(1);
    }
}

// Shows exactly one of the two buttons. The state is read once per showing and may change while
// the popup is open, so ShowRewardAD asks again at the press.
void BuyLifePopup::CheckNetworkForAd() {
    const bool offline = GlobalFunctions::IsOffline();
    if (btnAdActive) btnAdActive->SetActive(!offline);
    if (btnAdDisable) btnAdDisable->SetActive(offline);
}

void BuyLifePopup::OnPopupClosed() {
    UITopUIGroupInfo::TopUI_Restore();
    SimplePopup::OnPopupClosed();
    timer_.Cancel();
}

void BuyLifePopup::OnBuyButton() {
    // Must come before the blocker goes up: a return after that would leave the blocker showing,
    // since the reply is what closes it.
    if (!PaymentManager::Instance()->CheckJewel(kPriceOfLives)) return;
    UILoadingBlocker::Instance()->ShowLoadingBlocker(false);
    const auto onDone = [this](bool) {
        UILoadingBlocker::Instance()->CloseLoadingBlocker();
        LifeSystem::Instance()->AddLife(kLivesPerRefill);
        UILobbyMain::UpdateTopUIInfo();
        // Closed first: the action may lead on to another popup and close what is open.
        const rt::Delegate<> action = OnPopupClosedAction;
        Close();
        // Runs from the local copy, so it does not depend on the popup's field after Close.
        action();
    };
    NetworkMessageFunctions::Net_UseJewel(Enum_JewelUseType::Buy5Life, kPriceOfLives,
                                          {this, onDone});
}

void BuyLifePopup::ShowRewardAD() {
    if (GlobalFunctions::IsOffline()) return ShowConnectionLost();
    myLog.Log("OnADRewardButton button");
    AskForAdvert(Enum_AD_Type::Life_Popup, [self = rt::Ref<BuyLifePopup>(this)](bool result) {
        if (self) self->RewardADResult(result);
    });
}

void BuyLifePopup::RewardADResult(bool result) {
    if (!result) {
        myLog.LogError("광고 보상 획득 실패.");
        return;
    }
    NetworkMessageFunctions::Net_ADView(TO_SERVER_LOG_ADID::ADD_LIFE_5);
    LifeSystem::Instance()->AddLife(kLivesPerRefill);
    UILobbyMain::UpdateTopUIInfo();
    Close();
}

}  // namespace lark
