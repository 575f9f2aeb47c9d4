// How a block counts for a goal, and its flight to the goal panel.

#include "board/model/IngameDataStorage.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/LevelResultChecker.h"
#include "board/result/ScoreController.h"
#include "data/DefineValues.h"
#include "data/tables/BlockSpec.h"
#include "level_ui/UIIngameTopGoalItem.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Error.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/tween/Tween.h"

namespace lark {
namespace {

constexpr float kSecondsPerUnit = 0.1f;
constexpr float kGrowShare = 0.7f;
constexpr float kShrinkShare = 0.3f;

const rt::GameObject* FindGoalIcon(std::string_view code) {
    const auto& icons = UIIngameTopGoalItem::goalICons;
    const auto found = icons.find(code);
    return found == icons.end() ? nullptr : found->second.get();
}

rt::Tween SwellAndShrink(rt::GameObject& piece, float seconds) {
    const auto scaleTo = [&piece](float size, float duration) {
        return rt::tween::Scale(piece, {size, size, 1}, duration);
    };
    return rt::Sequence(&piece)
        .Append(scaleTo(GameDefine::COLLECTING_MAX_SCALE, kGrowShare * seconds))
        .Append(scaleTo(Block::getGoalMoveScale(), kShrinkShare * seconds))
        .OnComplete([&piece, scale = piece.localScale] { piece.localScale = scale; });
}

// Dips below its cell, then curves up to the icon.
void Fly(Block& mover, rt::Vec3 iconPosition, const std::string& goalCode) {
    rt::GameObject& piece = mover.gameObject();
    const rt::Vec3 dip = piece.position() + rt::Vec3{0, rt::Random().Range(-1.0f, -0.5f), 0};
    const float seconds = kSecondsPerUnit * rt::Distance(dip.xy(), iconPosition.xy());

    const rt::Tween path =
        rt::tween::Path(piece, {dip, iconPosition}, seconds).SetEase(rt::Ease::Linear);
    const rt::Tween scaling = SwellAndShrink(piece, seconds);
    path.OnComplete([&mover, scaling, goalCode] {
        scaling.Kill();  // It may have a frame to go, and the block is about to be reused.
        BlockFactory::Instance()->ReturnBlock(mover);
        LevelResultChecker::Instance()->RemoveCollectingEffect(&mover.gameObject());
        IngameDataStorage::UpdateGoalDisplay(goalCode);
        rt::Audio::Current().Play(DefineValues::SFX_UI_GET_GOAL);
    });
    LevelResultChecker::Instance()->AddCollectingEffect(&piece);
}

}  // namespace

void Block::CollectGoal(bool isDisplayUpdateRightNow) {
    ScoreController::Instance()->AddEachScore(GameDefine::BRING_DOWN_SCORE);
    IngameDataStorage::Instance()->CollectGoal(code(), isDisplayUpdateRightNow);
}

void Block::MoveToGoalIcon() {
    if (!_connectedSlot) throw rt::Error("A block in no slot cannot fly to its goal: " + code());
    MoveToGoalIconFrom(*_connectedSlot);
}

void Block::MoveToGoalIconFrom(TileSlot& slot, std::string_view goalCode) {
    const BlockSpec& kind = *specData;
    const std::string iconCode(goalCode.empty() ? std::string_view(kind.code) : goalCode);
    // The piece has been counted already, so the turn can go on without its flight.
    const rt::GameObject* goalIcon = FindGoalIcon(iconCode);
    if (!goalIcon) {
        rt::LogError("The goal panel has no icon for {0}", iconCode);
        return;
    }
    Block& mover = BlockFactory::Instance()->GetBlock(iconCode);
    mover.gameObject().SetParent(&slot.gameObject());
    mover.gameObject().localPosition = {};
    mover.ChangeLayer(GameDefine::BLOCK_COLLECT_MOVE_LAYER, 0);
    Fly(mover, goalIcon->position(), goalCode.empty() ? kind.goal_code : iconCode);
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
