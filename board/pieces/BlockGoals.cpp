// How a block counts for a goal, and its flight to the goal panel.

#include "board/model/IngameDataStorage.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "board/pieces/BlockFactory.h"
#include "board/pieces/BlockRef.h"
#include "board/pieces/GoalFlight.h"
#include "board/result/LevelResultChecker.h"
#include "board/result/ScoreController.h"
#include "data/DefineValues.h"
#include "data/tables/BlockSpec.h"
#include "level_ui/UIIngameTopGoalItem.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Error.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/time/Timer.h"
#include "runtime/tween/Tween.h"

namespace lark {
namespace {

constexpr float kSecondsPerUnit = 0.1f;
constexpr float kGrowShare = 0.7f;
constexpr float kShrinkShare = 0.3f;

rt::Tween SwellAndShrink(rt::GameObject& piece, float seconds) {
    const auto scaleTo = [&piece](float size, float duration) {
        return rt::tween::Scale(piece, {size, size, 1}, duration);
    };
    return rt::Sequence(&piece)
        .Append(scaleTo(GameDefine::COLLECTING_MAX_SCALE, kGrowShare * seconds))
        .Append(scaleTo(Block::getGoalMoveScale(), kShrinkShare * seconds))
        .OnComplete([&piece, scale = piece.localScale] { piece.localScale = scale; });
}

}  // namespace

namespace goal_flight {

const rt::GameObject* FindGoalIcon(std::string_view code) {
    const auto& icons = UIIngameTopGoalItem::goalICons;
    const auto found = icons.find(code);
    if (found != icons.end() && found->second) return found->second.get();
    rt::LogError("The goal panel has no icon for {0}", code);
    return nullptr;
}

void Register(rt::GameObject& piece) {
    LevelResultChecker::Instance()->AddCollectingEffect(&piece);
}

void Land(rt::GameObject& piece, std::string_view goalCode) {
    LevelResultChecker::Instance()->RemoveCollectingEffect(&piece);
    IngameDataStorage::UpdateGoalDisplay(goalCode);
    rt::Audio::Current().Play(DefineValues::SFX_UI_GET_GOAL);
}

void FlyWithDip(rt::GameObject& piece, rt::Vec3 iconPosition, float seconds,
                std::function<void()> onArrive) {
    const rt::Vec3 dip = piece.position() + rt::Vec3{0, rt::Random().Range(-1.0f, -0.5f), 0};
    if (seconds <= 0) seconds = kSecondsPerUnit * rt::Distance(dip.xy(), iconPosition.xy());

    const rt::Tween path =
        rt::tween::Path(piece, {dip, iconPosition}, seconds).SetEase(rt::Ease::Linear);
    const rt::Tween scaling = SwellAndShrink(piece, seconds);
    path.OnComplete([scaling, onArrive = std::move(onArrive)] {
        scaling.Kill();  // It may have a frame to go, and the piece is about to be reused.
        onArrive();
    });
}

}  // namespace goal_flight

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
