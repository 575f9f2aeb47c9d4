/*
 * Gives the shared rocket attack its row: the cell for each step, the sound and the effect's
 * place.
 */
#include "level_ui/items/HardItemHorizontalRocketController.h"

#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "data/DefineValues.h"
#include "data/GameDefine.h"
#include "runtime/core/GameObject.h"

namespace lark {

TileSlot* HardItemHorizontalRocketController::LineCell(int k) const {
    // Counts from the far column: k = 0 is column 8 and k = 8 is column 0.
    return MapDataManager::Instance()->getTileSlot(GameDefine::MAX_COL - 1 - k,
                                                   _selectedSlot->row());
}

const char* HardItemHorizontalRocketController::RunSound() const {
    return DefineValues::SFX_ITEM_VACCUM;
}

// Across the middle of the row.
rt::Vec3 HardItemHorizontalRocketController::EffectPosition() const {
    // Any cell of the row gives the right height, so the target stands in when the board has no
    // cell at the far end. Column 4 is the middle of 0 to 8.
    const TileSlot* end = LineCell(0);
    const rt::Vec3 at = (end ? end : _selectedSlot)->gameObject().localPosition;
    return {4 * GameDefine::TILE_COL_INTERVAL, at.y, at.z};
}

}  // namespace lark
