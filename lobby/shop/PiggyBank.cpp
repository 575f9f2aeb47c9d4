/*
 * Shows the piggy bank's savings in a popup and on a lobby button, and sells the full bank through
 * the store. Both views read the same PiggyBankData, and InIt clears the images before SetCount
 * turns one on. A purchase passes from Buy to the store and on to PurchaseRoad, whose
 * checkAnswered event closes the popup; the popup itself grants nothing. The lobby button follows
 * the data through dataChangeObserver.
 */
#include "lobby/shop/PiggyBank.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/GlobalFunctions.h"
#include "data/config/GameOptionInfo.h"
#include "framework/popup/PopupManager.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/shop/PurchaseRoad.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Format.h"
#include "runtime/ui/Text.h"
#include "services/analytics/AppEventManager.h"
#include "services/store/IAPManager.h"

namespace lark {
namespace {

// Handed out by reference: the views here keep no copy of the savings.
PiggyBankInfo& Bank() {
    return DataManager::ContentsDataInfo().PiggyBankInfo();
}

void ShowOnly(const std::vector<rt::Ref<rt::GameObject>>& images, std::size_t shown) {
    // Turns one image on and leaves the others alone, so HideAll has to run first. An index past
    // the list, or an empty slot, shows nothing.
    if (shown < images.size() && images[shown]) images[shown]->SetActive(true);
}

void HideAll(const std::vector<rt::Ref<rt::GameObject>>& images) {
    for (const rt::Ref<rt::GameObject>& image : images) {
        if (image) image->SetActive(false);
    }
}

void SetActive(const rt::Ref<rt::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

bool IsOnPiggy() {
    // The user record is tested first because the level is read from it.
    return DataManager::HasUserInfo() &&
           PiggyBankInfo::IsOnPiggy(GameOptionInfo::Piggy_on, GameOptionInfo::Piggy_start_level,
                                    DataManager::UserInfo().GetCurrentGameLevel());
}

bool CanUsePiggy() {
    return Bank().CanUsePiggy(IsOnPiggy());
}

void PopUpPiggyBank::OnEnable() {
    InIt();
    SetPrice();
    IAPManager::Initialize();  // Nothing when it is ready.
    if (PurchaseRoad::HasInstance()) {
        // Removed before it is added: the popup can be enabled more than once, and one answer must
        // reach it once.
        PurchaseRoad::Instance()->checkAnswered.Remove({this, &PopUpPiggyBank::OnCheckAnswered});
        PurchaseRoad::Instance()->checkAnswered.Add({this, &PopUpPiggyBank::OnCheckAnswered});
    }
}

void PopUpPiggyBank::InIt() {
    SetActive(btnBuyActive, false);
    SetActive(btnBuyDeActive, false);
    SetActive(infoPanel, false);
    SetActive(txtFullNotice, false);
    HideAll(pigIcons);
    SetCount();
}

void PopUpPiggyBank::SetCount() {
    const PiggyBankData& data = Bank().piggyBankData;
    const int saved = data.piggySavedCoin;
    // The target is at least kLeastTarget. With 250 saved and a need of 0 the text is 250/400, the
    // part-full image shows and the inactive button stands in for buying; at 400 the full notice
    // and the active button appear.
    const int target = std::max(kLeastTarget, data.piggyNeedCoin);
    if (txtCount) txtCount->text = rt::Format("{0}/{1}", saved, target);
    if (saved < target) {
        ShowOnly(pigIcons, saved != 0 ? 1 : 0);
        SetActive(btnBuyDeActive, true);
    } else {
        SetActive(txtFullNotice, true);
        SetActive(btnBuyActive, true);
        ShowOnly(pigIcons, 2);
    }
}

void PopUpPiggyBank::SetPrice() {
    const std::string price = IAPManager::GetProductMoneyString(currentProduct);
    if (txtActivePrice) txtActivePrice->text = price;
    if (txtDeActivePrice) txtDeActivePrice->text = price;
    if (txtSaleRate) txtSaleRate->text = rt::Format("{0}%", Bank().piggyBankData.piggyDiscountRate);
}

void PopUpPiggyBank::ShowInfoPanel() {
    SetActive(infoPanel, true);
}

void PopUpPiggyBank::HideInfoPanel() {
    SetActive(infoPanel, false);
}

void PopUpPiggyBank::Buy() {
    if (GlobalFunctions::IsOffline()) {
        PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpConnectionLost);
        Close();
        return;
    }
    // A store that is not ready is started and this press ends here; the player has to press
    // again.
    if (!IAPManager::IsReady()) return IAPManager::Initialize();
    UILoadingBlocker::Instance()->ShowLoadingBlocker(false);
    const rt::Ref<PopUpPiggyBank> self = this;
    IAPManager::PurchaseItem(
        currentProduct,
        [self](const IAPModule::IAPSuccessResult* result) {
            if (self) self->OnPurchaseSuccessFromStore(result);
        },
        [self](const IAPModule::IAPFailResult& result) {
            // With the popup gone, the blocker still has to come down.
            if (self) return self->OnPurchaseFail(result);
            UILoadingBlocker::Instance()->CloseLoadingBlocker();
        });
}

// The road has kept the check; the grant comes with the server's acceptance.
void PopUpPiggyBank::OnPurchaseSuccessFromStore(const IAPModule::IAPSuccessResult* result) {
    myLog.Log(" 구매 성공 ");
    myLog.Log("show blocking End");
    if (result) AppEventForAppsFlyer::SendPurchaseEvent(*result);
}

void PopUpPiggyBank::OnCheckAnswered(const std::string& productId, bool, bool) {
    // The event reports the checks of other products too.
    if (productId != currentProduct) return;
    UILoadingBlocker::Instance()->CloseLoadingBlocker();
    Close();
}

void PopUpPiggyBank::OnPurchaseFail(const IAPModule::IAPFailResult&) {
    UILoadingBlocker::Instance()->CloseLoadingBlocker();
    myLog.LogError(" 구매 실패 ");
}

void UILobbyBtnPiggyBank::Awake() {
    Bank().dataChangeObserver.Add({this, &UILobbyBtnPiggyBank::SetCount});
}

void UILobbyBtnPiggyBank::Start() {
    rt::Audio::Current().Play("qz_sfx_piggy_icon_jewel_get");
}

void UILobbyBtnPiggyBank::InIt() {
    if (!IsOnPiggy()) {
        gameObject().SetActive(false);
        return;
    }
    HideAll(pigIcons);
    SetCount();
}

void UILobbyBtnPiggyBank::SetCount() {
    const PiggyBankData& data = Bank().piggyBankData;
    const int saved = data.piggySavedCoin;
    if (txtCount) txtCount->text = std::to_string(saved);
    // While the bank cannot be used, the number just written gives way to Refresh and the empty
    // image.
    if (!CanUsePiggy()) {
        ShowOnly(pigIcons, 0);
        if (txtCount) txtCount->text = "Refresh";
        return;
    }
    // Below the need the number stays as the text; 0 saved takes the empty image, more than that
    // the part-full one.
    if (saved < data.piggyNeedCoin) {
        ShowOnly(pigIcons, saved != 0 ? 1 : 0);
        return;
    }
    ShowOnly(pigIcons, 2);
    if (txtCount) txtCount->text = "FULL";
}

}  // namespace lark
