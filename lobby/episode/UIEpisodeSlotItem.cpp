/*
 * Runs one decoration slot as a machine of five states, from locked through offered, dragged and
 * choosing to bought. A click goes to the container first and comes back through ClickCurrentState
 * to the current state's OnAction. Dropping the icon leads to OnDropSuccess and the item window,
 * whose picks come back through OnSelectObject to whichever state has installed a handler. A
 * confirmed item is stored through actions.onCommit, and actions.onConfirmSlotItem then makes the
 * container reset the slots. Init must run first, since it supplies the slot data, the callbacks
 * and the states.
 */
#include "lobby/episode/UIEpisodeSlotItem.h"

#include "data/DataManager.h"
#include "data/GlobalFunctions.h"
#include "data/player/UserInfoContainer.h"
#include "framework/ui/BackButtonHandler.h"
#include "framework/ui/UIEffectPlayer.h"
#include "lobby/EpisodeData.h"
#include "lobby/effects/ParticlePoolManager.h"
#include "lobby/episode/EpisodeSeams.h"
#include "lobby/episode/UIDragDrop.h"
#include "lobby/episode/UISlotItemSelectWindow.h"
#include "lobby/tutorial/TutorialObjectTag.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/World.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "services/analytics/AppEventManager.h"

namespace lark {
namespace {

using StateMachine::Enum_TransitionState;
using State = EnumEpisodeSlotState;

constexpr int kFirstEpisode = 11;  // (slotID / 100) mod 10000 of the first episode's slots.
// Used as an item index to fetch the picture of a demolition slot. It is for display, and the
// index stored on purchase is 0.
constexpr int kDemolitionPreview = 99;
constexpr rt::Vec2 kIconGroupSize{150, 150};

void MoveTutorial() {
    EpisodeSeams::MoveNextStep(static_cast<int>(Enum_TutorialCode::FirstSlot));
}

// The window's cancel: the slot shows what it had, and the bars come back.
void Cancel(UIEpisodeSlotItem& slot) {
    slot.SetSlotAsDefaultState();
    if (slot.actions.onShowBars) slot.actions.onShowBars();
}

// Common ground of the states: the back button returns to the state before, and leaving takes that
// handler out again. UISlot_IconSelectConfirm is the one that registers the handler; the two item
// states replace OnExit with their own.
class UISlotBase : public StateMachine::UIState {
public:
    UISlotBase(UIEpisodeSlotItem& slot, State id) : UIState(static_cast<int>(id)), slot(slot) {
        onCloseByButton = {this, [this] {
                               if (prevState)
                                   this->slot.ChangeState(static_cast<State>(prevState->StateID()));
                           }};
    }

    void OnExit(Enum_TransitionState exitState) override {
        if (exitState == Enum_TransitionState::MoveToPrev && prevState)
            slot.ChangeState(static_cast<State>(prevState->StateID()));
        // Removed on the way out, or a later press of the back button would move the slot from a
        // state it is no longer in.
        if (onCloseByButton) BackButtonHandler::Instance()->RemoveEvent(onCloseByButton);
        prevState = nullptr;
    }

protected:
    void ShowIcons(bool offer, bool drag) {
        if (slot.goIconActivated) slot.goIconActivated->SetActive(offer);
        if (slot.goIconSelectable) slot.goIconSelectable->SetActive(drag);
        if (slot.slotButton) slot.slotButton->interactable = true;
    }

    UIEpisodeSlotItem& slot;
};

class UISlot_NotActivated final : public UISlotBase {
public:
    explicit UISlot_NotActivated(UIEpisodeSlotItem& slot) : UISlotBase(slot, State::NotActivated) {}
    void OnEnter() override { ShowIcons(false, false); }
};

class UISlot_IconActivated final : public UISlotBase {
public:
    explicit UISlot_IconActivated(UIEpisodeSlotItem& slot)
        : UISlotBase(slot, State::IconActivated) {}
    void OnEnter() override { ShowIcons(true, false); }
    void OnAction() override {
        AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::Slot);
        rt::Audio::Current().Play("qz_sfx_ui_deco_choose_click");
        MoveTutorial();
        // The slot enters the drag state, whose OnEnter sets up the icon, its glow and the finger.
        slot.ChangeState(State::IconSelectConfirm);
        slot.UIOpen();
    }
};

// Waits for the icon to be dragged onto its drop area. The constructor connects the drop and
// places the icon once, and each entry then adds the effects that OnExit takes away.
class UISlot_IconSelectConfirm final : public UISlotBase {
public:
    explicit UISlot_IconSelectConfirm(UIEpisodeSlotItem& slot)
        : UISlotBase(slot, State::IconSelectConfirm) {
        if (!slot.dragDrop) {
            rt::LogError("uiDragDrop == null");
            return;
        }
        slot.dragDrop->onDropSuccess = {&slot, [&slot] { slot.OnDropSuccess(); }};
        // The angle is kept because the finger effect is not made until OnEnter, where it is
        // turned by it.
        slot.mySlotAngle = slot.dragDrop->SetPosition();
    }

    void OnEnter() override {
        ParticlePoolManager* pool = ParticlePoolManager::Instance();
        const DecorationItemSlot* info = slot.MySlotInfo();
        // For slot id 1001101 the division gives 10011 and the remainder 11, so the slot belongs
        // to the first episode and gets the finger.
        if (pool && info && info->slotID / 100 % 10000 == kFirstEpisode) {
            if (UIEffectPlayer* finger =
                    pool->PlayParticle(LobbyEffect::FX_TutoFinger, &slot.gameObject(), true)) {
                finger->gameObject().localRotation = slot.mySlotAngle;
                if (slot.dragDrop) {
                    // The finger is played on the slot, while dragBeginPosition is relative to the
                    // icon's own parent, so the position of the selectable group is added. A group
                    // at (0, 20) and a rest at (500, 0) put the finger at (500, 20).
                    finger->gameObject().localPosition =
                        slot.goIconSelectable->localPosition + slot.dragDrop->dragBeginPosition;
                }
                slot.spawnedFinger = &finger->gameObject();
            }
        }
        ShowIcons(false, true);
        if (pool && slot.dragDrop) {
            if (UIEffectPlayer* glow = pool->PlayParticle(LobbyEffect::FX_SlotIconSelect,
                                                          &slot.dragDrop->gameObject(), true)) {
                glow->gameObject().SetSiblingIndex(0);
                slot.spawnedDragSlotEffect = &glow->gameObject();
            }
        }
        // Either effect may be missing, outside the first episode for instance, and SetEffects
        // skips those that are null. Handing them over lets the drag hide them while the icon
        // moves.
        if (slot.dragDrop)
            slot.dragDrop->SetEffect(slot.spawnedDragSlotEffect.get(), slot.spawnedFinger.get());
        slot.IsOpenSelectWindow();
        BackButtonHandler::Instance()->RegisterEvent(onCloseByButton);
    }

    void OnExit(Enum_TransitionState exitState) override {
        UISlotBase::OnExit(exitState);
        // Both effects are stopped and forgotten, so the next entry does not hand an old one to
        // the drag.
        for (rt::Ref<rt::GameObject>* spawned : {&slot.spawnedFinger, &slot.spawnedDragSlotEffect}) {
            if (*spawned) {
                if (auto* player = (*spawned)->Get<UIEffectPlayer>()) player->StopEffect();
            }
            *spawned = nullptr;
        }
        if (slot.goIconSelectable) slot.goIconSelectable->SetActive(false);
    }
};

// Choosing an item in the window: each pick is shown; confirm buys or changes it.
class UISlot_ItemSelectable final : public UISlotBase {
public:
    explicit UISlot_ItemSelectable(UIEpisodeSlotItem& slot)
        : UISlotBase(slot, State::ItemSelectable) {}

    void OnEnter() override {
        // The handler belongs to this state and is taken away in OnExit, so picks that arrive
        // later do not reach it.
        slot.onSelectWindowSelectionEvent = [this](int idx) { OnSelectObject(idx); };
        if (slot.goIconActivated) slot.goIconActivated->SetActive(false);
        if (slot.goIconSelectable) slot.goIconSelectable->SetActive(false);
        DecorationItemSlot* info = slot.MySlotInfo();
        // A negative index, meaning that nothing is chosen yet, becomes 0: confirming without a
        // pick then takes the first item.
        nLastSelectedIdx = info ? std::max(info->GetCurrentSelectedItemIdx(), 0) : 0;
        if (info && info->IsDemolitionSlot() && !info->IsPurchased()) {
            nLastSelectedIdx = kDemolitionPreview;
            slot.SetSlotImage(kDemolitionPreview);
            // Hidden before Confirm, because that may run ConfirmSlotItem, which brings the bars
            // back. The other way round they would stay hidden.
            if (slot.actions.onHideBars) slot.actions.onHideBars();
            // Nothing to choose: the thing is cleared away at once.
            return Confirm(0);
        }
        if (slot.slotButton) slot.slotButton->interactable = true;
        slot.OpenSelectWindow();
        if (slot.actions.onHideBars) slot.actions.onHideBars();
    }

    // The machine has to run this before the next state's OnEnter, or it would remove the handler
    // that state has just installed.
    void OnExit(Enum_TransitionState) override { slot.onSelectWindowSelectionEvent = nullptr; }

    void OnAction() override {
        if (slot.IsOpenSelectWindow()) {
            slot.CloseSelectWindow();
        } else {
            slot.OpenSelectWindow();
        }
    }

private:
    // The window reports its buttons through the same number as the items, so the two button codes
    // are sorted out before idx is taken as an item.
    void OnSelectObject(int idx) {
        if (idx == UISlotItemSelectWindow::kCancel) return Cancel(slot);
        if (idx == UISlotItemSelectWindow::kConfirm) return Confirm(nLastSelectedIdx);
        nLastSelectedIdx = idx;
        slot.SetSlotImage(idx);  // A preview.
    }

    // Stores the chosen item and, on a first purchase, pays for it. A purchase can end in three
    // ways. Without a cut-scene it is confirmed here. A cut-scene that ends inside PlayCutscene
    // leaves a pending mark, and it is confirmed here too. One that ends later finds the slot
    // bought and confirms from its own callback.
    void Confirm(int itemIdx) {
        DecorationItemSlot* info = slot.MySlotInfo();
        if (!info) return;
        if (info->IsPurchased()) {
            // A change of a bought slot's item is free and has no cut-scene.
            if (slot.actions.onCommit) slot.actions.onCommit(info->SlotIndex(), itemIdx, 0);
            if (slot.actions.onConfirmSlotItem) slot.actions.onConfirmSlotItem();
            return;
        }
        // The same test as in OnDropSuccess, made again at the moment of paying. Coins equal to
        // the price are enough.
        if (DataManager::MyInfo().GetCoin() < info->price) {
            slot.ShowNotEnoughCoin();
            return slot.SetSlotAsDefaultState();
        }
        // The cut-scene opens first, while the slot is still unbought; its end confirms.
        const bool playing = slot.PlayCutscene(itemIdx);
        if (slot.actions.onCommit) slot.actions.onCommit(info->SlotIndex(), itemIdx, info->price);
        if ((!playing || slot.TakeConfirmPending()) && slot.actions.onConfirmSlotItem)
            slot.actions.onConfirmSlotItem();
    }

    int nLastSelectedIdx = 0;
};

// The resting state of a bought slot: its picture shows and both icons are hidden. A click moves
// on to UISlot_ItemSelectable, whose OnEnter opens the window.
class UISlot_ItemSelected final : public UISlotBase {
public:
    explicit UISlot_ItemSelected(UIEpisodeSlotItem& slot) : UISlotBase(slot, State::ItemSelected) {}

    void OnEnter() override {
        slot.onSelectWindowSelectionEvent = [this](int idx) { OnSelectObject(idx); };
        if (slot.goIconActivated) slot.goIconActivated->SetActive(false);
        if (slot.goIconSelectable) slot.goIconSelectable->SetActive(false);
        if (slot.decorationImage && slot.decorationImage->sprite)
            slot.decorationImage->gameObject().SetActive(true);
        if (slot.slotButton) slot.slotButton->interactable = true;
    }

    void OnExit(Enum_TransitionState) override { slot.onSelectWindowSelectionEvent = nullptr; }

    void OnAction() override {
        if (slot.IsOpenSelectWindow()) return slot.CloseSelectWindow();
        rt::Audio::Current().Play("qz_sfx_ui_deco_choose_click");
        AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::Object);
        slot.ChangeState(State::ItemSelectable);
    }

private:
    void OnSelectObject(int idx) {
        if (idx == UISlotItemSelectWindow::kCancel) return Cancel(slot);
        DecorationItemSlot* info = slot.MySlotInfo();
        if (idx == UISlotItemSelectWindow::kConfirm) {
            // The price is 0 because the slot has already been paid for.
            if (info && slot.actions.onCommit)
                slot.actions.onCommit(info->SlotIndex(), nLastSelectedIdx, 0);
            if (slot.actions.onConfirmSlotItem) slot.actions.onConfirmSlotItem();
            return;
        }
        nLastSelectedIdx = idx;
        slot.SetSlotImage(idx);
    }

    int nLastSelectedIdx = 0;
};

}  // namespace

void UIEpisodeSlotItem::Init(DecorationItemSlot* slotInfo, UISlotItemSelectWindow* selectWindow,
                             SlotActions slotActions, int nSlotItemListIndex) {
    // Kept as a plain pointer into the episode's data, which must outlive this object. The
    // container destroys its slots before it releases that data.
    mySlotInfo = slotInfo;
    uiSlotItemSelectWindow = selectWindow;
    actions = std::move(slotActions);
    slotItemListIndex_ = nSlotItemListIndex;
    // Without data no state is added, and currentState then answers NotActivated.
    if (!mySlotInfo) return;
    // The first slot of the first episode is what the first-slot tutorial lights up.
    if (mySlotInfo->slotID == 1001101 && !gameObject().Get<TutorialObjectTag>()) {
        auto& tag = gameObject().Add<TutorialObjectTag>();
        tag.targetTutorialCode = Enum_TutorialCode::FirstSlot;
        tag.target = TutorialTarget::Slot;
    }
    // The slot is put in place before its states are built, because the constructor of
    // UISlot_IconSelectConfirm calls SetPosition, which reads where the drop area lies on the
    // screen.
    gameObject().localPosition = mySlotInfo->iconPos.ToVec3();
    if (textItemName) textItemName->text = mySlotInfo->itemName;
    if (textPrice) textPrice->text = std::to_string(mySlotInfo->price);
    if (rt::Sprite icon = mySlotInfo->GetSlotTypeIcon()) {
        if (slotIcon) slotIcon->sprite = icon;
        if (slotIconDrag) slotIconDrag->sprite = icon;
    }
    fsm = {};
    fsm.AddState(std::make_shared<UISlot_NotActivated>(*this));
    fsm.AddState(std::make_shared<UISlot_IconActivated>(*this));
    fsm.AddState(std::make_shared<UISlot_IconSelectConfirm>(*this));
    fsm.AddState(std::make_shared<UISlot_ItemSelectable>(*this));
    fsm.AddState(std::make_shared<UISlot_ItemSelected>(*this));
    // Needs the states and the callbacks set above: it asks onAbleToBePlaced and then changes
    // state.
    SetSlotAsDefaultState();
}

EnumEpisodeSlotState UIEpisodeSlotItem::currentState() const {
    const StateMachine::UIState* state = fsm.CurrentState();
    return state ? static_cast<State>(state->StateID()) : State::NotActivated;
}

void UIEpisodeSlotItem::ChangeState(EnumEpisodeSlotState state) {
    fsm.Transition(static_cast<int>(state));
}

// Brings picture and state back to what is stored, whatever was previewed before. The state
// follows from the data: bought gives ItemSelected, on offer gives IconActivated, and otherwise
// the slot is NotActivated.
void UIEpisodeSlotItem::SetSlotAsDefaultState() {
    if (!mySlotInfo) {
        rt::LogError("this.mySlotInfo is null");
        return;
    }
    const rt::Sprite picture = mySlotInfo->GetSlotDecorationImage();
    if (decorationImage) decorationImage->sprite = picture;
    const bool animated = SpawnAnimatedObject(mySlotInfo->GetCurrentSelectedItemIdx());
    if (!picture) {
        if (decorationImage) decorationImage->gameObject().SetActive(false);
        // A demolition slot without a picture has nothing left to show or change, so it stays
        // inactive even though it may be bought.
        if (mySlotInfo->IsDemolitionSlot()) return ChangeState(State::NotActivated);
        if (!animated) ClearAllAnimatedObj();
    } else if (decorationImage) {
        decorationImage->gameObject().SetActive(true);
    }
    // Bought is tested before on offer, because right after a purchase the container's list can
    // still name this slot until it is renewed.
    if (IsPurchaced()) return ChangeState(State::ItemSelected);
    if (actions.onAbleToBePlaced && actions.onAbleToBePlaced(mySlotInfo->slotID))
        return ChangeState(State::IconActivated);
    ChangeState(State::NotActivated);
}

bool UIEpisodeSlotItem::IsPurchaced() const {
    return mySlotInfo && mySlotInfo->IsPurchased();
}

// True while the player is in the middle of a choice. ItemSelected does not count despite its
// name, since it is where a bought slot rests.
bool UIEpisodeSlotItem::IsNowSelected() const {
    const State state = currentState();
    return state == State::IconSelectConfirm || state == State::ItemSelectable;
}

void UIEpisodeSlotItem::ClickCurrentState() {
    if (currentState() == State::NotActivated) return;
    UIOpen();
    fsm.OnClickCurrentState();
}

void UIEpisodeSlotItem::OnClickIcon() {
    // During a tutorial a tap on a locked slot stops here. Passed on, it would make the container
    // reset the slot the tutorial is using.
    if (EpisodeSeams::IsTutorialInProgress() && currentState() == State::NotActivated) return;
    // The click goes through the container, not straight to the state machine, so that the other
    // slots are reset first.
    if (actions.onSelected) actions.onSelected(slotItemListIndex_);
}

// Replaces the slot's animated objects with the one for item nIdx. The answer is false when the
// item has no name or template for one, and the old objects are then left for the caller to clear.
bool UIEpisodeSlotItem::SpawnAnimatedObject(int nIdx) {
    if (!mySlotInfo || !decorationImage) return false;
    const std::string name = mySlotInfo->TryGetAnimationObj(nIdx);
    if (name.empty() || !rt::World::Current().HasTemplate(name)) return false;
    ClearAllAnimatedObj();
    if (rt::GameObject* made = rt::World::Current().Instantiate(name, &decorationImage->gameObject()))
        made->localPosition = {};
    return true;
}

void UIEpisodeSlotItem::ClearAllAnimatedObj() {
    if (!decorationImage) return;
    // Whatever hangs under the picture is taken for an animated object, so nothing else should be
    // parented there.
    for (rt::GameObject* child : decorationImage->gameObject().children()) child->Destroy();
}

// Shows an item without storing it. An item without a picture hides the decoration and leaves the
// sprite as it was.
void UIEpisodeSlotItem::SetSlotImage(int idx) {
    if (!mySlotInfo || !decorationImage) return;
    const rt::Sprite picture = mySlotInfo->GetSlotDecorationImage(idx);
    if (!picture) {
        decorationImage->gameObject().SetActive(false);
        return;
    }
    decorationImage->gameObject().SetActive(true);
    decorationImage->sprite = picture;
    // The right side runs when there is no animated object for this item, and it removes the one
    // left by the pick before.
    SpawnAnimatedObject(idx) || (ClearAllAnimatedObj(), false);
    PlayOpenAnimation({});
}

bool UIEpisodeSlotItem::IsOpenSelectWindow() {
    // The container gives the same window to its slots, so the question is whether it is open for
    // this slot's index, not just whether it is open.
    return uiSlotItemSelectWindow && mySlotInfo &&
           uiSlotItemSelectWindow->IsOpen(mySlotInfo->SlotIndex());
}

void UIEpisodeSlotItem::OpenSelectWindow() {
    if (!uiSlotItemSelectWindow || !mySlotInfo) return;
    // Out of the way of the slot's picture, which shows the items picked.
    uiSlotItemSelectWindow->PlaceAtTop(mySlotInfo->iconPos.y < 0);
    uiSlotItemSelectWindow->OpenSlotItemSelectWindow(
        *mySlotInfo, [self = rt::Ref<UIEpisodeSlotItem>(this)](int idx) {
            if (self) self->OnSelectObject(idx);
        });
}

void UIEpisodeSlotItem::CloseSelectWindow() {
    if (uiSlotItemSelectWindow) uiSlotItemSelectWindow->OnCancelButton();
}

void UIEpisodeSlotItem::OnSelectObject(int idx) {
    // The state acts first, as a confirmation has to be stored or refused before the closing
    // animation starts.
    if (onSelectWindowSelectionEvent) onSelectWindowSelectionEvent(idx);
    if (idx == UISlotItemSelectWindow::kConfirm) PlayCloseAnimation({});
}

// Answers whether a cut-scene was opened, even one that has already ended by then. A bought slot
// has none to play, which is why Confirm calls this before it stores the purchase.
bool UIEpisodeSlotItem::PlayCutscene(int /*nIdx*/) {
    if (!mySlotInfo || mySlotInfo->IsPurchased() || !mySlotInfo->cutscene.HasLines()) return false;
    // Cleared before the start, because the end callback may run inside the call below and set it.
    confirmPending_ = false;
    EpisodeSeams::PlayCutscene(mySlotInfo->cutscene, [self = rt::Ref<UIEpisodeSlotItem>(this)] {
        if (!self) return;
        // A cut-scene that ends at once ends before the choice is stored: it confirms then.
        if (!self->IsPurchaced()) {
            self->confirmPending_ = true;
            return;
        }
        if (self->actions.onConfirmSlotItem) self->actions.onConfirmSlotItem();
    });
    return true;
}

// Takes the slot back to its look before decoration for the clear effect. A slot with no default
// picture, or one for demolition, is switched off instead.
void UIEpisodeSlotItem::SetForEpisodeClearEffectHide() {
    if (!mySlotInfo) return;
    if (!mySlotInfo->hasDefaultImage || mySlotInfo->IsDemolitionSlot()) {
        gameObject().SetActive(false);
        return;
    }
    if (decorationImage) {
        decorationImage->sprite = mySlotInfo->GetDefaultDecorationImage();
        decorationImage->gameObject().SetActive(true);
    }
}

void UIEpisodeSlotItem::SetForEpisodeClearEffectShow() {
    // A demolition slot stays switched off, so what was cleared away does not come back.
    if (!mySlotInfo || mySlotInfo->IsDemolitionSlot()) return;
    // The chosen picture replaces the default one before the object is switched on, so the default
    // is not seen again.
    if (mySlotInfo->hasDefaultImage && decorationImage)
        decorationImage->sprite = mySlotInfo->GetSlotDecorationImage();
    gameObject().SetActive(true);
}

void UIEpisodeSlotItem::OnDropSuccess() {
    if (!mySlotInfo) return;
    // With too few coins the slot stays in its drag state, and since UIDragDrop::OnDragEnd puts
    // the icon back, the player can try again.
    if (DataManager::MyInfo().GetCoin() < mySlotInfo->price) return ShowNotEnoughCoin();
    rt::Audio::Current().Play("qz_sfx_ui_deco_slot_drop_install");
    // Takes away the arrow that ShowNotEnoughCoin may have put up after an earlier attempt.
    if (actions.onStartArrow) actions.onStartArrow(false);
    ChangeState(State::ItemSelectable);
    MoveTutorial();
}

void UIEpisodeSlotItem::ShowNotEnoughCoin() {
    rt::Audio::Current().Play("qz_sfx_ui_deco_not_enough_coin");
    if (ParticlePoolManager* pool = ParticlePoolManager::Instance())
        pool->PlayParticle(LobbyEffect::Particle_NotEnoughCoin, &gameObject(), true);
    if (actions.onStartArrow) actions.onStartArrow(true);
}

}  // namespace lark
