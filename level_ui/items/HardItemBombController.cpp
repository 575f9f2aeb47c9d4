/*
 * Plays the bomb's sound, then locks and hits each cell of the area around the target, adding
 * splash tiles when the target has one.
 */
#include "level_ui/items/HardItemBombController.h"

#include <algorithm>

#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "data/DefineValues.h"
#include "data/GameDefine.h"
#include "runtime/audio/Audio.h"

namespace lark {

std::vector<TileSlot*> HardItemBombController::Area(TileSlot& target) {
    const MapDataManager& map = *MapDataManager::Instance();
    std::vector<TileSlot*> area = map.getAround8TileSlot(target);
    area.push_back(&target);
    // Fixed before the loop because the list grows while it is walked; without it the spread would
    // run on across the board. Away from the edges 9 cells become 25; in a corner of a full board
    // 4 become 9.
    const std::size_t inner = area.size();
    for (std::size_t i = 0; i < inner; ++i) {
        for (TileSlot* around : map.getAround8TileSlot(*area[i])) {
            if (std::ranges::find(area, around) == area.end()) area.push_back(around);
        }
    }
    return area;
}

void HardItemBombController::Attack() {
    rt::Audio::Current().Play(DefineValues::SFX_ITEM_TNT);
    const bool splash = _selectedSlot->IsSplashTile();
    if (splash) _selectedSlot->AddSplashTile();
    for (TileSlot* slot : Area(*_selectedSlot)) {
        slot->LockByTime(GameDefine::TNT_LOCK_TIME);
        if (splash) slot->AddSplashTile();
        slot->OnDamgeByItem(this);
    }
}

}  // namespace lark
