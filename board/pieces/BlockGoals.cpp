// How a block counts for a goal, and its flight to the goal panel.

#include "board/model/IngameDataStorage.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "board/pieces/BlockFactory.h"
#include "board/pieces/BlockRef.h"
#include "board/pieces/GoalFlight.h"
#include "board/result/ScoreController.h"
#include "data/tables/BlockSpec.h"
#include "runtime/core/Error.h"
#include "runtime/time/Timer.h"

namespace lark {

void Block::CollectGoal(bool isDisplayUpdateRightNow) {
    ScoreController::Instance()->AddEachScore(GameDefine::BRING_DOWN_SCORE);
    IngameDataStorage::Instance()->CollectGoal(code(), isDisplayUpdateRightNow);
}

void Block::MoveToGoalIcon() {
    if (!_connectedSlot) throw rt::Error("A block in no slot cannot fly to its goal: " + code());
    MoveToGoalIconFrom(*_connectedSlot);
}

void Block::MoveToGoalIconFrom(TileSlot& slot, std::string_view goalCode, float delay,
                               std::string_view pieceCode) {
    const BlockSpec& kind = *specData;
    const std::string iconCode(goalCode.empty() ? std::string_view(kind.code) : goalCode);
    // The piece has been counted already, so the turn can go on without its flight.
    const rt::GameObject* goalIcon = goal_flight::FindGoalIcon(iconCode);
    if (!goalIcon) return;
    Block& mover = BlockFactory::Instance()->GetBlock(pieceCode.empty() ? iconCode : pieceCode);
    mover.gameObject().SetParent(&slot.gameObject());
    mover.gameObject().localPosition = {};
    mover.ChangeLayer(GameDefine::BLOCK_COLLECT_MOVE_LAYER, 0);
    goal_flight::Register(mover.gameObject());

    const auto fly = [&mover, icon = goalIcon->position(),
                      reported = goalCode.empty() ? kind.goal_code : iconCode] {
        goal_flight::FlyWithDip(mover.gameObject(), icon, 0, [&mover, reported] {
            BlockFactory::Instance()->ReturnBlock(mover);
            goal_flight::Land(mover.gameObject(), reported);
        });
    };
    if (delay <= 0) {
        fly();
        return;
    }
    // Out of sight until it sets off. A level that ends meanwhile has taken it back.
    mover.gameObject().SetActive(false);
    rt::After(&mover, delay, [ref = BlockRef(mover), fly] {
        Block* piece = ref.get();
        if (!piece) return;
        piece->gameObject().SetActive(true);
        fly();
    });
}

float Block::getGoalMoveScale() {
    switch (IngameDataStorage::Instance()->goalBlocks.size()) {
        case 1:
        case 2:
            return 0.8f;
        case 3:
            return 0.7f;
        case 4:
            return 0.6f;
        default:
            return 1;
    }
}

}  // namespace lark
