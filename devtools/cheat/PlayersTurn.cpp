/*
 * Tells whether a cheat may change the board now, and does the changing. A caller asks
 * IsPlayersTurn, gets a slot from SlotForPlacing and passes it to PlaceBlock, which tests neither
 * the turn nor the slot itself. The functions keep no state of their own: they read the level's
 * controllers and the map at each call.
 */
#include "devtools/cheat/PlayersTurn.h"

#include "blocks/specials/BlockRocket.h"
#include "blocks/specials/BlockUFO.h"
#include "board/flow/DropController.h"
#include "board/flow/GameManager.h"
#include "board/flow/TurnCompleteController.h"
#include "board/input/InputController.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "board/pieces/SpecialBlock.h"
#include "framework/popup/PopupManager.h"
#include "runtime/core/Log.h"

namespace lark::devtools {

namespace {
constexpr const char* kPlacedColour = "b1";
}  // namespace

bool IsPlayersTurn() {
    const GameManager* manager = GameManager::Instance();
    if (!manager || manager->currentState != IN_GAME_STATE::PLAYING || manager->IsLevelFinish) {
        return false;
    }
    const auto* input = manager->getController<InputController>();
    return TurnCompleteController::IS_TURN_COMPLETE &&
           input->CurrentState == INPUT_STATE::DEFAULT &&
           !PopupManager::Instance()->GetActivePopup() &&
           !DropController::Instance()->HasDropLock();
}

TileSlot* SlotForPlacing(int col, int row, std::string_view what) {
    const MapDataManager* map = MapDataManager::Instance();
    // A missing map ends in the same warning as a position without a slot.
    TileSlot* slot = map ? map->getTileSlot(col, row) : nullptr;
    if (!slot) {
        rt::LogWarning("No slot at ({0},{1}) for {2}", col, row, what);
        return nullptr;
    }
    if (!slot->IsPlayable()) {
        rt::LogWarning("The slot at ({0},{1}) cannot hold {2}", col, row, what);
        return nullptr;
    }
    return slot;
}

void PlaceBlock(TileSlot& slot, std::string_view code) {
    Block& block = BlockFactory::Instance()->GetBlock(code);
    auto* special = dynamic_cast<SpecialBlock*>(&block);
    // A plain block skips this and keeps what the factory gave it.
    if (special && !dynamic_cast<BlockUFO*>(special)) {
        special->SetMatchingCode(kPlacedColour);
        if (auto* rocket = dynamic_cast<BlockRocket*>(special)) {
            rocket->SetDirection(BLOCK_ROCKET_DIRECTION::ROW);
            rocket->SetIcon();
        }
    }
    // Comes last, so the block reaches the board with its colour, direction and icon already set.
    slot.ChangeBlock(block);
}

}  // namespace lark::devtools
