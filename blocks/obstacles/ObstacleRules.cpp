/*
 * Holds the rules that obstacles and covers call from their hit methods: who takes a hit when a
 * cover is present, how icons are named, and how a delayed step keeps the turn open. The delay
 * helpers pair each hold with a release in the same callback, after the step has run.
 */
#include "blocks/obstacles/ObstacleRules.h"

#include "blocks/ObstacleInterfaces.h"
#include "blocks/effects/EffectFactory.h"
#include "blocks/obstacles/Covers.h"
#include "board/flow/DropController.h"
#include "board/model/IngameDataStorage.h"
#include "board/pieces/BlockCover.h"
#include "data/tables/BlockSpec.h"
#include "runtime/audio/Audio.h"
#include "runtime/time/Timer.h"

namespace lark::obstacle {

// Each call hits a pane once more, so it must not be repeated for the same hit. The rope needs its
// own test: it is no IMatchingAroundObs and would otherwise let the hit through as a bubble does.
bool CoverSpares(Block& obstacle) {
    BlockCover* cover = obstacle.GetBlockCover();
    if (!cover) return false;
    if (dynamic_cast<BlockRope*>(cover)) return true;
    if (auto* pane = dynamic_cast<IMatchingAroundObs*>(cover)) {
        pane->OnMatchingAround();
        return true;
    }
    return false;
}

bool CoverSparesPopcorn(Block& popcorn) {
    auto* bubble = dynamic_cast<IMatchingDirectObs*>(popcorn.GetBlockCover());
    // A rope is an IMatchingDirectObs too. Without this test it would be cut by the hit instead of
    // just holding the popcorn.
    if (!bubble || dynamic_cast<BlockRope*>(popcorn.GetBlockCover())) return CoverSpares(popcorn);
    bubble->OnMatching(true);
    return true;
}

std::string IconName(const Block& block, int hp) {
    return block.code() + std::to_string(hp);
}

bool IsGoal(const Block& block) {
    return IngameDataStorage::Instance()->IsGoalBlock(block.GetSpecData().goal_code);
}

void PlaySound(std::string_view clip) {
    rt::Audio::Current().Play(clip);
}

rt::GameObject* ShowEffectFor(std::string_view name, rt::GameObject& parent, float seconds) {
    rt::GameObject* effect = EffectFactory::Instance()->PlaceEffect(name, parent);
    if (effect) {
        rt::After(effect, seconds, [effect] { EffectFactory::Instance()->ReturnEffect(effect); });
    }
    return effect;
}

void HoldTheTurn(const rt::Object& holder) {
    DropController::Instance()->AddDropLockObject(&holder);
}

void ReleaseTheTurn(const rt::Object& holder) {
    DropController::Instance()->RemoveDropLockObject(&holder);
}

void AfterHoldingTheTurn(rt::Behaviour& holder, float seconds, std::function<void()> step) {
    HoldTheTurn(holder);
    rt::After(&holder, seconds, [&holder, step = std::move(step)] {
        // Run before the release, so that whatever the step starts begins under the hold.
        step();
        ReleaseTheTurn(holder);
    });
}

// Counts down by calling itself once per frame. With 2 frames it holds, calls itself with 1 on the
// next frame, and with 0 on the one after, where the step runs. Zero or less runs the step at
// once, without a hold.
void AfterFramesHoldingTheTurn(rt::Behaviour& holder, int frames, std::function<void()> step) {
    if (frames <= 0) {
        step();
        return;
    }
    HoldTheTurn(holder);
    rt::OnNextFrame(&holder, [&holder, frames, step = std::move(step)]() mutable {
        AfterFramesHoldingTheTurn(holder, frames - 1, std::move(step));
        ReleaseTheTurn(holder);
    });
}

}  // namespace lark::obstacle
