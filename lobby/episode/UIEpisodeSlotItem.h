#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "framework/ui/UIFSM.h"
#include "framework/ui/UIObjectWithEffectBase.h"

namespace rt {
class Button;
class Image;
class Text;
}  // namespace rt

namespace lark {

class DecorationItemSlot;
class UIDragDrop;
class UISlotItemSelectWindow;

enum class EnumEpisodeSlotState {
    NotActivated = 0,
    IconActivated = 1,
    IconSelectConfirm = 2,
    ItemSelectable = 3,
    ItemSelected = 4,
};

// What a slot asks of the episode screen.
struct SlotActions {
    std::function<void(int)> onSelected;           // A tap, with the slot object's position.
    std::function<void()> onConfirmSlotItem;       // A choice is stored.
    std::function<bool(int)> onAbleToBePlaced;     // Whether the slot id may be bought now.
    // Buys (price) or changes (0) the slot's item; the screen spends, stores and sends.
    std::function<void(int slotIdx, int itemIdx, int price)> onCommit;
    std::function<void()> onHideBars;
    std::function<void()> onShowBars;
    // Shows the start button's arrow (too few coins) or hides it.
    std::function<void(bool)> onStartArrow;
};

// One decoration slot on the episode screen: its picture, and a five-state machine from "not
// offered" through "offered", "drag the icon to the drop area" and "choose an item" to "chosen".
class UIEpisodeSlotItem final : public UIObjectWithEffectBase {
public:
    rt::Ref<rt::GameObject> goIconGroup;
    rt::Ref<rt::GameObject> goIconActivated;
    rt::Ref<rt::GameObject> goIconSelectable;
    rt::Ref<rt::Image> slotIcon;
    rt::Ref<rt::Image> slotIconDrag;
    rt::Ref<rt::Image> decorationImage;
    rt::Ref<rt::Button> slotButton;
    rt::Ref<rt::Text> textItemName;
    rt::Ref<rt::Text> textPrice;
    rt::Ref<UIDragDrop> dragDrop;

    void Init(DecorationItemSlot* slotInfo, UISlotItemSelectWindow* selectWindow,
              SlotActions actions, int nSlotItemListIndex);

    DecorationItemSlot* MySlotInfo() const { return mySlotInfo; }
    int slotItemListIndex() const { return slotItemListIndex_; }
    EnumEpisodeSlotState currentState() const;
    void ChangeState(EnumEpisodeSlotState state);
    void SetSlotAsDefaultState();
    bool IsPurchaced() const;
    bool IsNowSelected() const;
    void ClickCurrentState();
    void OnClickIcon();

    bool SpawnAnimatedObject(int nIdx);
    void ClearAllAnimatedObj();
    void SetSlotImage(int idx);
    bool IsOpenSelectWindow();
    void OpenSelectWindow();
    void CloseSelectWindow();
    void OnSelectObject(int idx);
    // Opens the slot's first-purchase cut-scene, whose end confirms the choice. False for a bought
    // slot and for a cut-scene without lines.
    bool PlayCutscene(int nIdx);
    void SetForEpisodeClearEffectHide();
    void SetForEpisodeClearEffectShow();

    // Whether a cut-scene ended before the choice was stored, once.
    bool TakeConfirmPending() { return std::exchange(confirmPending_, false); }

    // The drag's end inside the drop area.
    void OnDropSuccess();
    // Too few coins: the sound, the effect and the start button's arrow; the state stays.
    void ShowNotEnoughCoin();

    std::function<void(int)> onSelectWindowSelectionEvent;
    SlotActions actions;
    rt::Ref<UISlotItemSelectWindow> uiSlotItemSelectWindow;
    // The effects spawned in IconSelectConfirm.
    rt::Ref<rt::GameObject> spawnedDragSlotEffect;
    rt::Ref<rt::GameObject> spawnedFinger;
    float mySlotAngle = 0;

private:
    DecorationItemSlot* mySlotInfo = nullptr;
    int slotItemListIndex_ = -1;
    StateMachine::UIFSM fsm;
    bool confirmPending_ = false;
};

}  // namespace lark
