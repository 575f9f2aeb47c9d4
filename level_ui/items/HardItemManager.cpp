/*
 * Takes an item from the tap on its button to the DROP step that ends it. SelectItem switches the
 * input state and dims the cells the item cannot hit; UseItem then receives the tapped slot, gets
 * a controller from HardItemFactory and starts it. The controller answers with an event, and a
 * success joins the cancel path in OnUseComplete, which clears everything. _selectedItem,
 * _itemController and _IsUsing together tell how far a use has come, so they have to be reset
 * together.
 */
#include "level_ui/items/HardItemManager.h"

#include <algorithm>

#include "board/flow/GameManager.h"
#include "board/flow/TurnCompleteController.h"
#include "board/input/HintController.h"
#include "board/input/InputController.h"
#include "board/model/MapDataManager.h"
#include "board/model/Tile.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "board/pieces/BlockCover.h"
#include "data/DataManager.h"
#include "data/tables/BlockSpec.h"
#include "framework/events/ObserverData.h"
#include "framework/popup/PopupManager.h"
#include "level_ui/HardItemController.h"
#include "level_ui/items/HardItemFactory.h"
#include "level_ui/items/PopUpIngameItemShop.h"
#include "level_ui/items/UIHardItem.h"
#include "runtime/core/GameObject.h"
#include "runtime/render/SpriteRenderer.h"

namespace lark {
namespace {

constexpr float kBlockerSize = 100;  // World units: more than any screen shows of the level.
constexpr rt::Color kBlockerColor{0, 0, 0, 0.6f};

bool Lists(const BlockSpec& spec, int iid) {
    return std::ranges::find(spec.AttackEnableHardItemList, iid) !=
           spec.AttackEnableHardItemList.end();
}

}  // namespace

void HardItemManager::Awake() {
    instance_ = this;
    // A dimmer that is already set is kept; otherwise one is made here, hidden until an item is
    // selected.
    if (!blocker) {
        rt::GameObject& dimmer = rt::GameObject::Create("ItemBlocker");
        auto& sprite = dimmer.Add<rt::SpriteRenderer>();
        sprite.sprite = {"", "square"};
        sprite.color = kBlockerColor;
        sprite.size = {kBlockerSize, kBlockerSize};
        sprite.SetSorting("Tile", kBlockerOrder);
        dimmer.SetActive(false);
        blocker = &dimmer;
    }
}

void HardItemManager::LevelStart() {
    _selectedItem = nullptr;
    _IsUsing = false;
    _layerChangedTiles.clear();
    // LevelFinish removes this same handler, so the two calls have to stay paired.
    if (inputController) inputController->onHardItemInput.Add({this, &HardItemManager::UseItem});
}

// An item still at work goes with the level: none of its hits may land on the next board.
void HardItemManager::LevelFinish() {
    if (inputController) {
        inputController->onHardItemInput.Remove({this, &HardItemManager::UseItem});
    }
    // The listeners go before the object, so that no late event can take an item from the stock or
    // start a DROP after the level has ended.
    if (HardItemController* controller = _itemController.get()) {
        controller->RemoveEventListener(HardItemController::ITEM_USE_SUCCESS,
                                        {this, &HardItemManager::OnUseSuccess});
        controller->RemoveEventListener(HardItemController::ITEM_USE_FAIL,
                                        {this, &HardItemManager::OnUseFail});
        controller->gameObject().Destroy();
    }
    _itemController = nullptr;
    // Has to come before _selectedItem is cleared, since ShowSelected finds the effect through it.
    ShowSelected(false);
    _selectedItem = nullptr;
    _IsUsing = false;
    SetUseEnableBlocksReturn();
    HideBlocker();
}

void HardItemManager::SelectItem(UIHardItem& item) {
    // Buttons do nothing while a turn is still running, and UseItem clears this flag itself when
    // an item starts.
    if (!TurnCompleteController::IS_TURN_COMPLETE) return;
    if (!_selectedItem) {
        inputController->ChangeState(INPUT_STATE::ITEM);
        if (hintController) hintController->StopTimer();
        // Set before SetUseEnableBlocks, because CheckUseEnable refuses every slot while no item
        // is selected and the whole board would be dimmed.
        _selectedItem = &item;
        SetUseEnableBlocks();
        ShowBlocker();
        ShowSelected(true);
    } else if (_selectedItem.get() == &item && !_itemController) {
        // A second tap on the same button calls the item off, but only until a controller exists.
        // Another item's button is ignored while one is selected.
        Cancel();
    }
}

void HardItemManager::Buy(int iid) {
    if (_selectedItem) return;
    auto* shop =
        PopupManager::Instance()->ShowPopup<PopUpIngameItemShop>(&PopupLibrary::PopUpItemStore);
    if (shop) shop->SetData(iid);
}

// One layer that lists the item is enough: the tile cover, the tile, the block's cover or the
// block. The first two are asked before the block, so a slot without a block can still be a
// target; a block cover counts only where there is a block.
bool HardItemManager::CheckUseEnable(const TileSlot* slot) const {
    if (!slot || !_selectedItem) return false;
    const int iid = _selectedItem->iid();
    if (const Tile* cover = slot->GetConnectedTileCover();
        cover && Lists(cover->GetSpecData(), iid)) {
        return true;
    }
    if (const Tile* tile = slot->GetConnectedTile(); tile && Lists(tile->GetSpecData(), iid)) {
        return true;
    }
    const Block* block = slot->getBlock();
    if (!block) return false;
    if (const BlockCover* cover = slot->GetBlockCover();
        cover && Lists(cover->GetSpecData(), iid)) {
        return true;
    }
    return Lists(block->GetSpecData(), iid);
}

void HardItemManager::UseItem(TileSlot* slot) {
    // A tap outside the board or on a cell the item cannot hit leaves the selection standing, so
    // the player can tap again.
    if (!_selectedItem || _IsUsing || !CheckUseEnable(slot)) return;
    _IsUsing = true;
    // OnUseFail keeps the controller, so one may already be here; making it only when there is
    // none also keeps the listeners from being added twice.
    if (!_itemController) {
        HardItemController* controller = HardItemFactory::Instance()->GetItem(_selectedItem->iid());
        if (!controller) {
            // Without this reset the guard above would turn away every later tap.
            _IsUsing = false;
            return;
        }
        controller->AddEventListener(HardItemController::ITEM_USE_SUCCESS,
                                     {this, &HardItemManager::OnUseSuccess});
        controller->AddEventListener(HardItemController::ITEM_USE_FAIL,
                                     {this, &HardItemManager::OnUseFail});
        _itemController = controller;
    }
    ShowSelected(false);
    HideBlocker();
    TurnCompleteController::IS_TURN_COMPLETE = false;
    // Comes last, so that the listeners, the flags and the display are already in place when the
    // controller starts to work.
    _itemController->Use(*slot);
}

void HardItemManager::OnUseSuccess(std::string_view /*type*/) {
    _IsUsing = false;
    // The stock is charged only on success, and before OnUseComplete, which forgets the selected
    // item. The save follows at once, so the new count is written before the drop begins.
    if (UIHardItem* item = _selectedItem.get(); item && item->itemInfo) {
        item->itemInfo->UpdateCount(-1);
        DataManager::UserInfo().SaveDataToTextFile();
    }
    OnUseComplete();
}

void HardItemManager::OnUseFail(std::string_view /*type*/) {
    _IsUsing = false;
}

void HardItemManager::Cancel() {
    // OnUseComplete calls this again, but by then the list is empty and nothing is restored twice.
    SetUseEnableBlocksReturn();
    ShowSelected(false);
    inputController->ChangeState(INPUT_STATE::DEFAULT);
    // SelectItem stopped this timer; of the two ways into OnUseComplete, only a cancel starts it
    // again here.
    if (hintController) hintController->StartTimer();
    OnUseComplete();
}

// The shared end of a successful use and a cancel. SelectItem allows a cancel only while there is
// no controller, so the block that destroys one is then skipped.
void HardItemManager::OnUseComplete() {
    ShowSelected(false);
    _selectedItem = nullptr;
    _IsUsing = false;
    if (HardItemController* controller = _itemController.get()) {
        controller->RemoveEventListener(HardItemController::ITEM_USE_SUCCESS,
                                        {this, &HardItemManager::OnUseSuccess});
        controller->RemoveEventListener(HardItemController::ITEM_USE_FAIL,
                                        {this, &HardItemManager::OnUseFail});
        controller->gameObject().Destroy();
    }
    _itemController = nullptr;
    SetUseEnableBlocksReturn();
    HideBlocker();
    DropController();
    inputController->ChangeState(INPUT_STATE::DEFAULT);
}

void HardItemManager::DropController() {
    GameManager::Instance()->executeLogic(LOGIC_SEQUENCE::DROP, {}, false);
}

void HardItemManager::SetUseEnableBlocks() {
    for (TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
        if (CheckUseEnable(slot)) continue;
        // Order 2 puts the cell under the blocker at 50. Only the slots moved here are listed, so
        // that the return touches no others; a second call without a return between would list
        // slots twice.
        slot->ChangeAllObjectLayer("Tile", 2);
        _layerChangedTiles.push_back(slot);
    }
}

void HardItemManager::SetUseEnableBlocksReturn() {
    for (TileSlot* slot : _layerChangedTiles) slot->ChangeAllObjectPrevLayer();
    // Emptying the list makes a repeated call do nothing, which the cancel path relies on.
    _layerChangedTiles.clear();
}

void HardItemManager::ShowBlocker() {
    if (blocker) blocker->SetActive(true);
}

void HardItemManager::HideBlocker() {
    if (blocker) blocker->SetActive(false);
}

void HardItemManager::ShowSelected(bool shown) {
    // With no item selected, or an item without an effect, this does nothing, so callers need not
    // check first.
    if (UIHardItem* item = _selectedItem.get(); item && item->selectedEffect) {
        item->selectedEffect->SetActive(shown);
    }
}

}  // namespace lark
