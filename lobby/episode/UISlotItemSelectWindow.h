#pragma once

#include <functional>
#include <vector>

#include "framework/ui/UIObjectWithEffectBase.h"

namespace rt {
class Image;
}

namespace lark {

class DecorationItemSlot;

// The item window shared by the episode screen's slots: a button per item of the slot, a marker
// on the current choice, confirm and cancel. It tells the slot that opened it one number: an
// item's index, kCancel or kConfirm.
class UISlotItemSelectWindow final : public UIObjectWithEffectBase {
public:
    static constexpr int kCancel = -1;
    static constexpr int kConfirm = 999;

    std::vector<rt::Ref<rt::Image>> imageSelectable;
    std::vector<rt::Ref<rt::GameObject>> imageSelectableBG;
    rt::Ref<rt::GameObject> goUIObjects;
    rt::Ref<rt::GameObject> selectMarker;
    rt::Ref<rt::GameObject> openEffectPos;
    rt::Ref<rt::GameObject> closeEffectPos;

    void OpenSlotItemSelectWindow(const DecorationItemSlot& slotInfo,
                                  std::function<void(int)> onSelectItem);
    void OnSelectObject(int idx);
    void OnConfirmButton();
    void OnCancelButton();
    void Close();
    // Cancels the window when it is open for another slot; then whether it is open for this one.
    bool IsOpen(int nSlotNo);
    bool IsShown() const;
    // Where the window stands: along the top of the screen or along its bottom.
    void PlaceAtTop(bool top);
    int SlotIndex() const { return nCurrentSlotIdx; }
    int MarkedItem() const { return markedItem_; }

    void PlayCloseAnimation(const rt::Delegate<>& /*endAnimation*/) override {}

private:
    void Init(const DecorationItemSlot& slotInfo);
    void PutMarker(int idx);

    std::function<void(int)> currentSelectAction;
    int nCurrentSlotIdx = -1;
    int itemCount_ = 0;
    int markedItem_ = -1;
};

}  // namespace lark
