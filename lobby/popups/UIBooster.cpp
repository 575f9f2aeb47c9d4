/*
 * Switches one start booster on and off and keeps its count text in step. A click first undoes an
 * active switch, then stops at a locked one, then uses stock, and with no stock opens the shop.
 * Switching changes the text and the booster list in GlobalDataStorage, but not the owned count,
 * which UpdateCount reads again when the switch is enabled or the shop closes.
 */
#include "lobby/popups/UIBooster.h"

#include <charconv>
#include <string>

#include "data/DataManager.h"
#include "data/DefineValues.h"
#include "data/GlobalDataStorage.h"
#include "framework/popup/PopupManager.h"
#include "lobby/popups/PopUpBoosterShop.h"
#include "runtime/core/GameObject.h"
#include "runtime/ui/Text.h"

namespace lark {
namespace {

// The number a count text shows; "+" reads as 0.
int Shown(const std::string& text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

void UIBooster::OnEnable() {
    _isOn = false;
    CheckLock();
    UpdateCount();
}

int UIBooster::OwnedCount() const {
    if (!DataManager::HasUserInfo()) return 0;
    const MyItemInfo* item = DataManager::MyInfo().GetMyItemInfo(static_cast<int>(iid));
    return item ? item->ItemCount() : 0;
}

void UIBooster::CheckLock() {
    const int level = DataManager::HasUserInfo() ? DataManager::MyInfo().GetCurrentGameLevel() : 0;
    _isLock = level < DefineValues::BOOSTER_UNLOCK_LEVEL;
    if (goLock) goLock->SetActive(_isLock);
    if (goIconCheck) goIconCheck->SetActive(_isOn);
}

void UIBooster::UpdateCount() {
    if (goCount) goCount->SetActive(!_isLock);
    if (!txtCount) return;
    const int owned = OwnedCount();
    txtCount->text = owned <= 0 ? "+" : std::to_string(owned);
}

void UIBooster::OnSelectBooster(bool /*value*/) {
    // Tested before the lock and the stock, so a booster that is on can be taken back whatever
    // those say.
    if (_isOn) return Cancel();
    if (_isLock) return;
    if (OwnedCount() > 0) return SetUse();
    PopUpBoosterShop();
}

void UIBooster::Cancel() {
    _isOn = false;
    if (goIconCheck) goIconCheck->SetActive(false);
    if (goCount) goCount->SetActive(true);
    // Works from the text, since the stock was not touched: 3 owned shows 2 while hidden and 3
    // again here, and 1 owned goes to 0 and back to 1.
    if (txtCount) txtCount->text = std::to_string(Shown(txtCount->text) + 1);
    GlobalDataStorage::Instance()->RemoveBooster(iid);
}

void UIBooster::SetUse() {
    _isOn = true;
    if (goIconCheck) goIconCheck->SetActive(true);
    if (goCount) goCount->SetActive(false);
    if (txtCount) txtCount->text = std::to_string(Shown(txtCount->text) - 1);
    GlobalDataStorage::Instance()->AddBooster({.iid = iid});
}

void UIBooster::PopUpBoosterShop() {
    auto* shop = PopupManager::Instance()->ShowPopup<lark::PopUpBoosterShop>(
        &PopupLibrary::PopUpBoosterShop);
    if (!shop) return;
    shop->SetIID(iid);
    // The shop may have added stock, so the lock and the count are read afresh once it closes.
    shop->SetPopupClosedAction({this, [this] {
                                    _isOn = false;
                                    CheckLock();
                                    UpdateCount();
                                }});
}

}  // namespace lark
