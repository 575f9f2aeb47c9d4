/*
 * Fills the shared item window for one slot and passes the player's choices back through the
 * single callback in currentSelectAction. Opening stores that callback, then Init sets up icons
 * and effects; a tap moves the marker and reports an index, while confirm and cancel send their
 * codes and close. The callback serves one opening: confirm, cancel and Close all clear it.
 */
#include "lobby/episode/UISlotItemSelectWindow.h"

#include "data/player/UserInfoContainer.h"
#include "lobby/EpisodeData.h"
#include "lobby/effects/ParticlePoolManager.h"
#include "lobby/episode/EpisodeSeams.h"
#include "runtime/ui/Image.h"

namespace lark {

void UISlotItemSelectWindow::OpenSlotItemSelectWindow(const DecorationItemSlot& slotInfo,
                                                      std::function<void(int)> onSelectItem) {
    PutMarker(slotInfo.IsPurchased() ? slotInfo.GetCurrentSelectedItemIdx() : 0);
    // Must be stored before Init, which picks item 0 at once for a slot not yet bought;
    // OnSelectObject would otherwise stop at its null check.
    currentSelectAction = std::move(onSelectItem);
    if (goUIObjects) goUIObjects->SetActive(true);
    Init(slotInfo);
    RegisterCloseButtonEvent({this, &UISlotItemSelectWindow::OnCancelButton});
    UIOpen();
}

void UISlotItemSelectWindow::Init(const DecorationItemSlot& slotInfo) {
    if (!openEffect || !closeEffect) {
        if (ParticlePoolManager* pool = ParticlePoolManager::Instance()) {
            openEffect = pool->PlayParticle(LobbyEffect::Particle_SlotOpen, openEffectPos.get(), false);
            closeEffect =
                pool->PlayParticle(LobbyEffect::Particle_SlotClose, closeEffectPos.get(), false);
            if (openEffect) openEffect->PoolSetting(true, false);
            if (closeEffect) closeEffect->PoolSetting(true, false);
        }
    }
    nCurrentSlotIdx = slotInfo.SlotIndex();
    // Items beyond the window's buttons are not offered.
    itemCount_ = std::min<int>(static_cast<int>(slotInfo.itemList.size()),
                               static_cast<int>(imageSelectable.size()));
    for (int i = 0; i < std::ssize(imageSelectable); ++i) {
        if (!imageSelectable[i]) continue;
        const bool shown = i < itemCount_;
        if (i < std::ssize(imageSelectableBG) && imageSelectableBG[i])
            imageSelectableBG[i]->SetActive(shown);
        if (!shown) continue;
        if (rt::Sprite icon = slotInfo.GetSlotDecorationIcon(i)) imageSelectable[i]->sprite = icon;
    }
    if (!slotInfo.IsPurchased()) OnSelectObject(0);
}

void UISlotItemSelectWindow::PutMarker(int idx) {
    // Recorded before the checks, so MarkedItem() gives the choice even when the marker has
    // nowhere to go.
    markedItem_ = idx;
    if (!selectMarker || idx < 0 || idx >= std::ssize(imageSelectableBG) || !imageSelectableBG[idx])
        return;
    selectMarker->SetParent(imageSelectableBG[idx].get());
    selectMarker->localPosition = {};
    selectMarker->SetSiblingIndex(0);  // Behind the icon.
}

void UISlotItemSelectWindow::OnSelectObject(int idx) {
    if (!currentSelectAction) {
        // "The current slot's action cannot be null. Check."
        myLog.LogError("현재 선택 슬롯 액션이 null일 수 없음. 체크. {0}", idx);
        return;
    }
    // With an empty list the bound is still 1, so the index 0 that Init picks goes through and 1
    // is refused; with three items, 0 to 2 pass.
    if (idx < 0 || idx >= std::max(itemCount_, 1)) return;
    PutMarker(idx);
    currentSelectAction(idx);
}

void UISlotItemSelectWindow::OnConfirmButton() {
    EpisodeSeams::MoveNextStep(static_cast<int>(Enum_TutorialCode::FirstSlot));
    // Taken out of the member before the call, so a callback that comes back into this window
    // finds no action and is not run twice.
    const auto action = std::exchange(currentSelectAction, nullptr);
    if (action) action(kConfirm);
    Close();
}

void UISlotItemSelectWindow::OnCancelButton() {
    if (EpisodeSeams::IsTutorialInProgress()) return;
    const auto action = std::exchange(currentSelectAction, nullptr);
    if (action) action(kCancel);
    Close();
}

void UISlotItemSelectWindow::Close() {
    UIClose();
    currentSelectAction = nullptr;
    if (goUIObjects) goUIObjects->SetActive(false);
    RemoveCloseButtonEvent();
}

void UISlotItemSelectWindow::PlaceAtTop(bool top) {
    constexpr float kTop = 1200;  // Up from the bottom, below the episode's buttons.
    if (goUIObjects) goUIObjects->localPosition = {0, top ? kTop : 0, 0};
}

bool UISlotItemSelectWindow::IsShown() const {
    return goUIObjects && goUIObjects->activeSelf();
}

bool UISlotItemSelectWindow::IsOpen(int nSlotNo) {
    // During the tutorial OnCancelButton returns early and the window stays open for the other
    // slot; the answer is still false, because the indices differ.
    if (IsShown() && nCurrentSlotIdx != nSlotNo) OnCancelButton();
    return nSlotNo == nCurrentSlotIdx && IsShown();
}

}  // namespace lark
