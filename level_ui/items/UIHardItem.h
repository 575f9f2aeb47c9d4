#pragma once

#include "data/ItemIds.h"
#include "framework/events/EventDispatcher.h"
#include "runtime/core/Object.h"

namespace rt {
class Button;
class GameObject;
class Text;
}  // namespace rt

namespace lark {

struct MyItemInfo;

enum class INGAME_HARD_ITEM_UI_STATE { LOCK, BUY, USE };

// An item's button on the level's bottom bar: the stock, or "+" with none. A tap selects the item
// on the board, or with none opens the item shop; only while the board waits for the player.
class UIHardItem : public EventDispatcher {
public:
    Enum_ItemIID _iid = Enum_ItemIID::Hammer;
    rt::Ref<rt::GameObject> lockCoverObject;
    rt::Ref<rt::GameObject> selectedEffect;  // Switched by the item manager.
    rt::Ref<rt::GameObject> countObject;
    rt::Ref<rt::Text> txtCount;
    rt::Ref<rt::Button> button;
    // The player's record of the item; refetched at every level start, since a login replaces it.
    MyItemInfo* itemInfo = nullptr;

    int iid() const { return static_cast<int>(_iid); }
    INGAME_HARD_ITEM_UI_STATE state() const { return _currentState; }

    virtual void SetItemData();
    void AddItemCountObserver();
    void UpdateCount();
    // The button's click.
    void SelectItem();
    bool CanSelect() const;
    // Nothing locks a button yet; kept for the lock cover.
    void SetUnLockLevel();

private:
    INGAME_HARD_ITEM_UI_STATE _currentState = INGAME_HARD_ITEM_UI_STATE::BUY;
};

}  // namespace lark
