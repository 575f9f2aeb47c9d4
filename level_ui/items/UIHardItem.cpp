/*
 * Runs one item button: it binds the button to the player's record, derives state and count text
 * from the stock, and passes a tap to the item manager. SetItemData has to come first, as the
 * observer and UpdateCount do nothing without a record.
 */
#include "level_ui/items/UIHardItem.h"

#include <string>

#include "board/flow/GameManager.h"
#include "board/flow/TurnCompleteController.h"
#include "board/input/InputController.h"
#include "data/DataManager.h"
#include "level_ui/items/HardItemManager.h"
#include "runtime/core/GameObject.h"
#include "runtime/ui/Text.h"

namespace lark {

void UIHardItem::SetItemData() {
    itemInfo = DataManager::HasUserInfo() ? DataManager::MyInfo().GetMyItemInfo(iid()) : nullptr;
}

void UIHardItem::AddItemCountObserver() {
    if (!itemInfo) return;
    // The subscription belongs to the record held now; when SetItemData has fetched another one,
    // subscribe again.
    itemInfo->itemCountObserver.Subscribe({this, [this](int) { UpdateCount(); }});
}

void UIHardItem::UpdateCount() {
    if (!itemInfo) return;
    const int owned = itemInfo->ItemCount();
    // A stock of 3 gives USE and "3", a stock of 0 gives BUY and "+".
    _currentState = owned <= 0 ? INGAME_HARD_ITEM_UI_STATE::BUY : INGAME_HARD_ITEM_UI_STATE::USE;
    if (txtCount) txtCount->text = owned <= 0 ? "+" : std::to_string(owned);
}

bool UIHardItem::CanSelect() const {
    if (_currentState == INGAME_HARD_ITEM_UI_STATE::LOCK) return false;
    GameManager* manager = GameManager::Instance();
    if (!manager) return false;
    if (const auto* input = manager->getController<InputController>()) {
        if (input->CurrentState == INPUT_STATE::FINALE ||
            input->CurrentState == INPUT_STATE::LOCK) {
            return false;
        }
    }
    if (!TurnCompleteController::IS_TURN_COMPLETE) return false;
    return manager->currentState == IN_GAME_STATE::PLAYING;
}

void UIHardItem::SelectItem() {
    if (!CanSelect()) return;
    HardItemManager* items = HardItemManager::Instance();
    if (!items) return;
    // The stock is read again, so a USE button whose stock has just run out does nothing instead
    // of opening the shop.
    if (_currentState == INGAME_HARD_ITEM_UI_STATE::USE && itemInfo && itemInfo->ItemCount() > 0) {
        items->SelectItem(*this);
    } else if (_currentState == INGAME_HARD_ITEM_UI_STATE::BUY) {
        items->Buy(iid());
    }
}

void UIHardItem::SetUnLockLevel() {
    _currentState = INGAME_HARD_ITEM_UI_STATE::LOCK;
    if (countObject) countObject->SetActive(false);
    if (lockCoverObject) lockCoverObject->SetActive(true);
}

}  // namespace lark
