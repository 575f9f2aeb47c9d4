/*
 * Gives the shared rocket attack its column: the cell for each step, the sound and the effect's
 * place.
 */
#include "level_ui/items/HardItemVerticalRocketController.h"

#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "data/DefineValues.h"
#include "data/GameDefine.h"
#include "runtime/core/GameObject.h"

namespace lark {

TileSlot* HardItemVerticalRocketController::LineCell(int k) const {
    // Counts from the top: k = 0 is row 8 and k = 8 is row 0.
    return MapDataManager::Instance()->getTileSlot(_selectedSlot->col(),
                                                   GameDefine::MAX_ROW - 1 - k);
}

const char* HardItemVerticalRocketController::RunSound() const {
    return DefineValues::SFX_ITEM_DRILL;
}

// Along the middle of the column.
rt::Vec3 HardItemVerticalRocketController::EffectPosition() const {
    // Only x and z come from a cell, the top one or else the target, which share a column. The
    // height is a fixed 3.5 intervals, whichever row was tapped.
    const TileSlot* end = LineCell(0);
    const rt::Vec3 at = (end ? end : _selectedSlot)->gameObject().localPosition;
    return {at.x, 3.5f * GameDefine::TILE_COL_INTERVAL, at.z};
}

}  // namespace lark
