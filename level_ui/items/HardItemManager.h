#pragma once

#include <string_view>
#include <vector>

#include "board/flow/IController.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/Object.h"

namespace rt {
class GameObject;
}

namespace lark {

class HardItemController;
class HintController;
class InputController;
class TileSlot;
class UIHardItem;
class UIIngameItemDescription;

// Runs the level's items: a tapped button selects its item, which dims the cells it cannot hit;
// the next tap on a cell it can hit uses it. A use takes one from the stock and ends in the
// DROP step, as a cancel does; neither spends a move.
class HardItemManager final : public rt::Behaviour, public IController {
public:
    // Between the dimmed cells (moved to "Tile" from order 2 up) and those left on their layers.
    static constexpr int kBlockerOrder = 50;

    static HardItemManager* Instance() { return instance_.get(); }

    InputController* inputController = nullptr;  // Set by the scene.
    HintController* hintController = nullptr;    // Set by the scene.
    rt::Ref<UIIngameItemDescription> ItemDesc;
    rt::Ref<rt::GameObject> blocker;

    void LevelStart() override;
    void LevelFinish() override;

    void SelectItem(UIHardItem& item);
    // Opens the item shop for the item, unless one is selected.
    void Buy(int iid);
    // A tap while an item is selected; null is a tap outside the board.
    void UseItem(TileSlot* slot);
    bool CheckUseEnable(const TileSlot* slot) const;

    UIHardItem* selectedItem() const { return _selectedItem.get(); }
    HardItemController* itemController() const { return _itemController.get(); }
    bool IsUsing() const { return _IsUsing; }
    const std::vector<TileSlot*>& layerChangedTiles() const { return _layerChangedTiles; }

    virtual void SetUseEnableBlocks();
    virtual void SetUseEnableBlocksReturn();

private:
    void Awake() override;
    void ShowBlocker();
    void HideBlocker();
    void ShowSelected(bool shown);
    void OnUseSuccess(std::string_view type);
    void OnUseFail(std::string_view type);
    void Cancel();
    void OnUseComplete();
    void DropController();

    static inline rt::Ref<HardItemManager> instance_;

    rt::Ref<UIHardItem> _selectedItem;
    rt::Ref<HardItemController> _itemController;
    bool _IsUsing = false;
    std::vector<TileSlot*> _layerChangedTiles;
};

}  // namespace lark
