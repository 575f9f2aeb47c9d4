/*
 * Sends a boomerang from a cell to one target slot and hits that slot when it lands. Matches and
 * hits first go to the cover, if there is one, and then reach Launch through Run. Launch picks and
 * marks the target, starts the flight, leaves the slot and hides the block; the flight's callback
 * calls Land and then gives the block back to the pool. OnCreateAttack takes the same path with a
 * pooled copy that sits in no slot.
 */
#include "blocks/specials/BlockBoomerang.h"

#include <utility>

#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "blocks/specials/BoomerangFlight.h"
#include "blocks/specials/BoomerangTarget.h"
#include "board/flow/DropController.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "data/DefineValues.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Log.h"

namespace lark {
namespace {

constexpr float kTargetLockSeconds = 0.2f;

}  // namespace

void BlockBoomerang::ShowFromPool() {
    SpecialBlock::ShowFromPool();
    gameObject().localScale = rt::Vec3::All(1);
}

void BlockBoomerang::SetMatchingCode(std::string_view code) {
    SpecialBlock::SetMatchingCode(code);
    SetIcon(GoalCode());
}

// The colour "b3" gives "B_b3", which names both the icon and the goal.
std::string BlockBoomerang::GoalCode() const {
    return std::string(GameDefine::BOOMERANG) + "_" + _matching_code;
}

void BlockBoomerang::OnMatching(bool /*useEffect*/) {
    if (!CheckBlockCoverOnMatching()) Run();
}

void BlockBoomerang::OnDamageBy(const Attacker* attacker) {
    // The cover is asked first, so it takes its hit even while the boomerang is in the SUPER
    // state. Run itself does accept SUPER, which is how a waiting boomerang can still be launched
    // directly.
    if (CheckBlockCoverOnDamage(attacker) || currentState == BLOCK_STATE::SUPER) return;
    SpecialBlock::OnDamageBy(attacker);
    Run();
}

bool BlockBoomerang::RunEnableState() const {
    return currentState == BLOCK_STATE::IDLE || currentState == BLOCK_STATE::SUPER;
}

void BlockBoomerang::Run() {
    if (!_connectedSlot) return;
    if (Launch(_connectedSlot->coordi(), true)) {
        rt::Audio::Current().Play(DefineValues::SFX_BOOMERANG);
    }
}

void BlockBoomerang::Run(int fromCol, int fromRow) {
    Launch({fromCol, fromRow}, false);
}

// False when it did not fly.
bool BlockBoomerang::Launch(Coordi from, bool counts) {
    if (!RunEnableState() || _blockCover) return false;
    // Set before anything else, so that a second Run during the flight fails RunEnableState.
    currentState = BLOCK_STATE::ON_ATTACK;
    targetBlock_ = {};
    targetSlot_ = GetTargetBYOrderOfpriority(_connectedSlot, from);
    if (!targetSlot_) {
        // Nothing else is on the board: it has nowhere to fly, so it simply goes.
        rt::Log("A boomerang at {0}_{1} found no target", from.col, from.row);
        LeaveSlot();
        BlockFactory::Instance()->ReturnBlock(*this);
        return false;
    }
    if (Block* block = targetSlot_->getBlock()) {
        // Land clears this mark again, so a launch that sets it has to end in Land.
        block->SetWasBooTargeted(true);
        targetBlock_ = BlockRef(*block);
    }

    CreateFlyStartParticle(*this, {col, row});
    Attacker attacker = AsAttacker();
    attacker.origin = from;
    const BoomerangFlight flight{.effectName = "FX_Block_BActionB",
                                 .trigger = "Block_" + UpperCase(_matching_code) + "ActionB"};
    // The callback carries its own copies of the target and the attacker rather than reading the
    // members, which hold only the last launch.
    flight.Launch(*this, from, *targetSlot_,
                  [this, from, target = targetSlot_, targetBlock = targetBlock_,
                   attacker = std::move(attacker), self = BlockRef(*this)] {
                      Land(from, target, targetBlock, attacker);
                      if (Block* flier = self.get()) {
                          // Undoes the hiding at the end of Launch, so the pool gets an active
                          // block back.
                          flier->gameObject().SetActive(true);
                          BlockFactory::Instance()->ReturnBlock(*flier);
                      }
                  });

    // Has to come before LeaveSlot: MoveToGoalIcon does nothing without a connected slot.
    if (counts && IngameDataStorage::Instance()->IsGoalBlock(GoalCode())) {
        IngameDataStorage::Instance()->CollectGoal(GoalCode(), false);
        MoveToGoalIcon();
    }
    LeaveSlot();
    gameObject().SetActive(false);
    return true;
}

void BlockBoomerang::Land(Coordi from, TileSlot* target, BlockRef targetBlock,
                          const Attacker& attacker) {
    DropController::Instance()->RemoveDropLockObject(this);
    const MapDataManager& map = *MapDataManager::Instance();
    target->LockByTime(kTargetLockSeconds);
    // A splash tile under the launch cell spreads to the target. The cell comes from the launch,
    // as the boomerang has long left its slot.
    if (map.IsSplashTile(map.getTileSlot(from.col, from.row))) target->AddSplashTile();
    target->OnDamageBy(&attacker);
    // The hit may have removed the block, so it is looked up through its reference once more.
    if (Block* block = targetBlock.get()) block->SetWasBooTargeted(false);
}

void BlockBoomerang::MoveToGoalIcon() {
    if (_connectedSlot) MoveToGoalIconFrom(*_connectedSlot, GoalCode());
}

void BlockBoomerang::OnCreateAttack() {
    auto& copy =
        dynamic_cast<BlockBoomerang&>(BlockFactory::Instance()->GetBlock(GameDefine::BOOMERANG));
    copy.gameObject().SetParent(&gameObject());
    copy.gameObject().localPosition = {};
    copy.col = col;
    copy.row = row;
    // The colour has to be set before Run, since the flight's trigger is built from it: "b3"
    // becomes "Block_B3ActionB".
    copy.SetMatchingCode(_matching_code);
    copy.Run(col, row);
    copy.ChangeLayer("Effect2", 0);
}

void BlockBoomerang::PlayPlaceReadyEffect() {
    SpecialBlock::PlayPlaceReadyEffect(GameDefine::BOOMERANG);
}

bool BlockBoomerang::CheckIsThereFlamingo() {
    return FireIfAFlamingoTookTheCell();
}

}  // namespace lark
