/*
 * Counts the goal while the obstacle is still on the board, then removes a cover through the block
 * it lies on and other obstacles by ForceDestroy().
 */
#include "blocks/obstacles/BreakableObstacle.h"

#include "board/model/IngameDataStorage.h"
#include "board/pieces/BlockCover.h"
#include "data/tables/BlockSpec.h"

namespace lark {

void BreakObstacle(BlockObstacle& obstacle) {
    IngameDataStorage::Instance()->CollectGoal(obstacle.GetSpecData().goal_code, true);
    if (const auto* cover = dynamic_cast<BlockCover*>(&obstacle)) {
        cover->GetConnectedBlock()->DestroyBlockCover();
    } else {
        obstacle.ForceDestroy();
    }
}

}  // namespace lark
