/*
 * Drives the top bar: it writes the player's numbers, slides the bar, and raises it above other
 * canvases while hiding or disabling its own buttons. The static TopUI_UpFront and TopUI_Restore
 * are the entry points for callers that don't know whether a lobby exists; they go through
 * UILobbyMain when there is one and otherwise handle the bar found in the world. Raising stores
 * the canvas order and the option objects' visibility, and restoring puts both back, so the two
 * belong in pairs.
 */
#include "lobby/topbar/UITopUIGroupInfo.h"

#include "data/DataManager.h"
#include "data/GlobalFunctions.h"
#include "framework/display/NumberAutoCountEffect.h"
#include "framework/popup/PopupManager.h"
#include "lobby/topbar/UILifeTimer.h"
#include "lobby/topbar/UILobbyMain.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Text.h"
#include "services/analytics/AppEventManager.h"
#include "services/store/IAPManager.h"

namespace lark {
namespace {

constexpr int kRaisedBy = 100;

}  // namespace

UITopUIGroupInfo* UITopUIGroupInfo::Find() {
    return rt::World::Current().Find<UITopUIGroupInfo>();
}

void UITopUIGroupInfo::InitTopUI() {
    if (lifeTimer) lifeTimer->InitLifeTimer();
}

void UITopUIGroupInfo::UpdateInfo() {
    if (!DataManager::HasUserInfo()) return;
    const UserInfoContainer& player = DataManager::UserInfo();
    if (heartCount) heartCount->text = std::to_string(player.lifeData->life_count);
    if (coinCount) coinCount->text = std::to_string(player.myInfo.coin);
    if (cashCount) cashCount->text = std::to_string(player.myInfo.cash);
}

void UITopUIGroupInfo::PlayCoinObtainCountEffect(int previous, int total) {
    if (!coinCount) return;
    // The starting number is written at once, so the text is right even before the effect's first
    // step.
    coinCount->text = std::to_string(previous);
    auto* count = coinCount->gameObject().Get<NumberAutoCountEffect>();
    // The effect is added on first use and found again on later calls, so the counter never
    // collects several of them.
    if (!count) {
        count = &coinCount->gameObject().Add<NumberAutoCountEffect>();
        count->targetText = coinCount;
    }
    count->SetEndNum(total);
    count->Play(previous, total, kCoinCountSeconds);
}

// Needs coinCount set and placed under a parent; otherwise no target is made, and the lobby's coin
// show then skips the flying coins and only counts up.
void AddCoinCollectEffectTarget(UITopUIGroupInfo& bar) {
    if (!bar.coinCount) return;
    rt::GameObject& counter = bar.coinCount->gameObject();
    rt::GameObject* parent = counter.parent();
    if (!parent) return;
    const rt::GameObject* icon = parent->FindChild("CoinsIcon");
    // The target becomes a sibling of the counter, so the icon's local position can be used as it
    // is. Without an icon the coins fly to the number itself.
    const rt::Vec3 at = icon ? icon->localPosition : counter.localPosition;
    rt::ui::AddRect(*parent, "CoinCollectEffectTarget", {{at.x, at.y}, {10, 10}});
}

void UITopUIGroupInfo::ShowObjects(bool updateInfo) {
    if (topObjects) rt::tween::LocalMove(*topObjects, {0, 0, 0}, TweenDuration);
    if (updateInfo) UpdateInfo();
}

void UITopUIGroupInfo::HideObjects() {
    if (topObjects) rt::tween::LocalMove(*topObjects, {0, MoveSize, 0}, TweenDuration);
}

void UITopUIGroupInfo::TopUI_UpFront() {
    // With a lobby, its bottom buttons are switched off as well. Without one the bar may be slid
    // out of view, so it is first brought in with fresh numbers and then raised; TopUI_Restore
    // slides it out again.
    if (UILobbyMain* lobby = UILobbyMain::Instance()) return lobby->TopUISortingOrder_UpFront();
    UITopUIGroupInfo* bar = Find();
    if (!bar) return;
    bar->ShowObjects(true);
    bar->TopUISortingOrder_UpFront();
}

void UITopUIGroupInfo::TopUI_Restore() {
    if (UILobbyMain* lobby = UILobbyMain::Instance()) return lobby->TopUISortingOrder_Restore();
    UITopUIGroupInfo* bar = Find();
    if (!bar) return;
    bar->HideObjects();
    bar->TopUISortingOrder_Restore();
}

void UITopUIGroupInfo::TopUISortingOrder_UpFront() {
    // The canvas and its normal order are read only once, before the first raise. Reading the
    // order on every call would let repeated raises add up: from 10, each raise gives 110, never
    // 210.
    if (!topUICanvas_ && topObjects) {
        topUICanvas_ = topObjects->GetInParents<rt::Canvas>();
        if (topUICanvas_) defaultSortingOrder_ = topUICanvas_->sortingOrder;
    }
    if (topUICanvas_) topUICanvas_->sortingOrder = defaultSortingOrder_ + kRaisedBy;
    ShowOnlyMainInfo(true);
}

void UITopUIGroupInfo::TopUISortingOrder_Restore() {
    if (topUICanvas_) topUICanvas_->sortingOrder = defaultSortingOrder_;
    ShowOnlyMainInfo(false);
}

void UITopUIGroupInfo::ShowOnlyMainInfo(bool only) {
    if (only) {
        formerState_.clear();
        for (const rt::Ref<rt::GameObject>& object : goOptionButton) {
            // An empty reference is recorded too, as false, to keep the indexes of both lists
            // aligned.
            formerState_.push_back(object && object->activeSelf());
            if (object) object->SetActive(false);
        }
    } else {
        // Only what was visible before comes back, so an object that was already hidden stays
        // hidden. With nothing recorded, as in a restore without a raise, the loop changes
        // nothing.
        for (std::size_t k = 0; k < goOptionButton.size() && k < formerState_.size(); ++k) {
            if (goOptionButton[k]) goOptionButton[k]->SetActive(formerState_[k]);
        }
        formerState_.clear();
    }
    for (const rt::Ref<rt::Button>& button : buttons) {
        if (button) button->interactable = !only;
    }
}

void UITopUIGroupInfo::OnOptionButton() {
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::Option);
    PopupManager::Instance()->ShowPopup(&PopupLibrary::OptionPopup, true);
}

void UITopUIGroupInfo::OnOpenJewelShop() {
    // Logged before the checks, so taps made offline or before the store is ready count too.
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::Jewel);
    if (GlobalFunctions::IsOffline()) {
        PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpConnectionLost, true);
        return;
    }
    // This tap only starts the store; the player has to tap again once it is ready.
    if (!IAPManager::IsReady()) {
        IAPManager::Initialize();
        return;
    }
    PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpJewelStore);
}

}  // namespace lark
