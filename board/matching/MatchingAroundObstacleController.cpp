#include "board/matching/MatchingAroundObstacleController.h"

#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "framework/util/CollectionUtil.h"

namespace lark {

void MatchingAroundObstacleController::Check(const SlotList& matchedSlots) {
    // Not a member: a cover that breaks may set off a cascade, which comes through here again.
    SlotList aroundTiles;
    for (const TileSlot* slot : matchedSlots) {
        for (TileSlot* neighbour : MapDataManager::Instance()->getTileSlot4Dir(*slot)) {
            CollectionUtil::AddUnique(aroundTiles, neighbour);
        }
    }
    for (TileSlot* slot : aroundTiles) slot->OnMatchingAround();
}

}  // namespace lark
