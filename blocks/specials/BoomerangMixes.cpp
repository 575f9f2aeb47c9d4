/*
 * Runs the mixes that contain a boomerang. The double one starts three ordinary boomerangs on
 * timers and then removes itself. The other two share BoomerangMix: Launch picks and marks a
 * target, Fly starts the flight with the mix's own landing blow, and the block then leaves its
 * slot and is hidden until it lands. What the landing needs travels in a shared Landing and in
 * captured copies. Each landing callback releases the flight's drop lock and ends with Finish,
 * which clears the marks and returns the block to the pool.
 */
#include "blocks/specials/BoomerangMixes.h"

#include "blocks/effects/EffectFactory.h"
#include "blocks/specials/BlockBoomerang.h"
#include "blocks/specials/BlockRocket.h"
#include "blocks/specials/BlockTNT.h"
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

constexpr float kX2Interval = 0.05f;
constexpr int kX2Count = 3;
constexpr float kRocketFlightEffectSeconds = 1.017f;
constexpr float kTntFlightEffectSeconds = 1.8f;
constexpr float kTntBlastDelay = 0.2f;

}  // namespace

// ---- Double boomerang ----

// Each boomerang searches after the ones before, so it sees what they have chosen.
void BlockBoomerangX2::Attack() {
    currentState = BLOCK_STATE::ON_ATTACK;
    const Coordi from{col, row};
    // Shared by the three timers, which fire at 0, 0.05 and 0.1 s, long after this method has
    // returned.
    const auto launched = std::make_shared<int>(0);
    for (int i = 0; i < kX2Count; ++i) {
        rt::After(this, kX2Interval * static_cast<float>(i),
                  [this, from, launched, self = BlockRef(*this), colour = _matching_code] {
                      auto& boomerang = dynamic_cast<BlockBoomerang&>(
                          BlockFactory::Instance()->GetBlock(GameDefine::BOOMERANG));
                      // Under the mix at local zero, the boomerang starts from the mix's place,
                      // while col and row give it the matching cell.
                      boomerang.gameObject().SetParent(&gameObject());
                      boomerang.gameObject().localPosition = {};
                      boomerang.col = from.col;
                      boomerang.row = from.row;
                      boomerang.SetMatchingCode(colour);
                      boomerang.Run(from.col, from.row);
                      // The mix is parent and timer owner for the launches, so it may go only
                      // after the third.
                      if (++*launched == kX2Count && self.get()) DestroyFromTile();
                  });
    }
}

// ---- The rocket-boomerang and the TNT-boomerang ----

void BoomerangMix::ShowFromPool() {
    BlockMix::ShowFromPool();
    gameObject().localScale = rt::Vec3::All(1);
    HideIcon();
}

void BoomerangMix::SetMatchingCode(std::string_view code) {
    SpecialBlock::SetMatchingCode(code);
    // The base version is named on purpose: this class's own SetIcon drops the sprite name and
    // merely hides the icon.
    Block::SetIcon(std::string(GameDefine::BOOMERANG) + "_" + _matching_code);
    HideIcon();
}

bool BoomerangMix::RunEnableState() const {
    return currentState == BLOCK_STATE::IDLE || currentState == BLOCK_STATE::SUPER;
}

void BoomerangMix::Run() {
    if (!_connectedSlot) return;
    // The sound depends on the result, so a busy block or one without a target stays silent.
    if (Launch(_connectedSlot->coordi(), true)) {
        rt::Audio::Current().Play(DefineValues::SFX_BOOMERANG);
    }
}

// Started from a given cell, the mix flies the same way but neither plays the sound nor counts
// towards a goal.
void BoomerangMix::Run(int fromCol, int fromRow) {
    Launch({fromCol, fromRow}, false);
}

// False when the block is busy or no target exists. The state changes before the search, so a
// second call during the flight is refused by RunEnableState.
bool BoomerangMix::Launch(Coordi from, bool counts) {
    if (!RunEnableState()) return false;
    currentState = BLOCK_STATE::ON_ATTACK;
    targetSlot_ = GetTargetBYOrderOfpriority(_connectedSlot, from);
    // With nowhere to fly, the block still leaves the board; otherwise it would sit in its slot in
    // the attack state.
    if (!targetSlot_) {
        rt::Log("A {0} at {1}_{2} found no target", code(), from.col, from.row);
        LeaveSlot();
        BlockFactory::Instance()->ReturnBlock(*this);
        return false;
    }
    const auto landing = std::make_shared<Landing>(Landing{targetSlot_, {}, BlockRef(*this)});
    // The mark makes later searches choose another block. It is kept on the block through a
    // reference, as the block may be gone by the landing; an empty target slot has nothing to
    // mark.
    if (Block* block = targetSlot_->getBlock()) {
        block->SetWasBooTargeted(true);
        landing->targetBlock = BlockRef(*block);
    }
    // Has to come before LeaveSlot, since the burst is placed at the connected slot.
    if (_connectedSlot) CreateFlyStartParticle(*this, _connectedSlot->coordi());
    Fly(from, landing);

    const std::string goal = code() + "_" + _matching_code;
    if (counts && IngameDataStorage::Instance()->IsGoalBlock(goal)) {
        IngameDataStorage::Instance()->CollectGoal(goal, false);
        MoveToGoalIcon();
    }
    LeaveSlot();
    // Hidden but not yet returned: the flight still needs this block, and Finish shows it again
    // before handing it to the pool.
    gameObject().SetActive(false);
    return true;
}

void BoomerangMix::Finish(const Landing& landing) {
    // A boomerang's own hit clears the slot's mark; these hit as themselves, so they clear it.
    TileSlot* target = landing.target;
    // Put off to the next frame, so the slot's mark still stands for whatever else searches during
    // this one.
    rt::OnNextFrame(target, [target] { target->isAlreadyBoomerangTarget = false; });
    if (Block* mix = landing.self.get()) {
        mix->gameObject().SetActive(true);
        BlockFactory::Instance()->ReturnBlock(*mix);
    }
    if (Block* block = landing.targetBlock.get()) block->SetWasBooTargeted(false);
}

Attacker BlockRocketBoomerang::AsAttacker() const {
    Attacker mix = AttackerOfKind(ATTACKER_KIND::ROCKET_BOOMERANG);
    // The direction is added here, so the copy captured at the launch keeps it for the landing
    // hit.
    mix.direction = direction_;
    return mix;
}

void BlockRocketBoomerang::Fly(Coordi from, const std::shared_ptr<Landing>& landing) {
    const char* direction = direction_ == BLOCK_ROCKET_DIRECTION::ROW ? "_1" : "_0";
    const BoomerangFlight flight{.effectName = "FX_Block_BRActionB",
                                 .trigger = "Block_BR_Action_" + _matching_code + direction,
                                 .effectSeconds = kRocketFlightEffectSeconds,
                                 .countedFromLaunch = true};
    // Direction, colour, splash and cell are copied at the launch, while the block still has its
    // slot; the landing then does not read them from a block that has left the board.
    flight.Launch(*this, from, *landing->target,
                  [this, landing, attacker = AsAttacker(), rocketDirection = direction_,
                   colour = _matching_code, splash = hasSplash, launch = Coordi{col, row}] {
                      DropController::Instance()->RemoveDropLockObject(this);
                      TileSlot& target = *landing->target;
                      // Locked before the damage, so the slot is already held when the hit empties
                      // it.
                      target.LockByTime(GameDefine::ROCKET_LOCK_TIME);
                      target.OnDamageBy(&attacker);
                      if (splash) target.AddSplashTile();

                      auto& rocket = dynamic_cast<BlockRocket&>(
                          BlockFactory::Instance()->GetBlock(GameDefine::ROCKET));
                      rocket.col = launch.col;
                      rocket.row = launch.row;
                      rocket.gameObject().SetParent(&target.gameObject());
                      rocket.gameObject().localPosition = {};
                      rocket.SetDirection(rocketDirection);
                      rocket.SetMatchingCode(colour);
                      // The rocket keeps the launch cell in col and row but is run from the
                      // target's cell. Direction and colour must be set before this call.
                      rocket.Run(target.col(), target.row());
                      BlockFactory::Instance()->ReturnBlock(rocket);
                      Finish(*landing);
                  });
}

void BlockTNTBoomerang::Fly(Coordi from, const std::shared_ptr<Landing>& landing) {
    std::string trigger = "Block_BT";
    if (_matching_code.size() < 2) {
        rt::LogError("A TNT-boomerang without a colour has no flight trigger");
    } else {
        // Just the second character goes in: "b3" gives "Block_BT3ActionB".
        trigger += _matching_code[1];
    }
    // The TNT rides on the flight, and goes back with it.
    const auto passenger = std::make_shared<BlockRef>();
    const BoomerangFlight flight{
        .effectName = "FX_Block_BActionB",
        .trigger = trigger + "ActionB",
        .effectSeconds = kTntFlightEffectSeconds,
        .countedFromLaunch = true,
        .carry = [this, passenger](rt::GameObject* effect) {
            // The second call, when the effect goes back. The flight copies this function, so the
            // passenger sits behind a shared pointer for both calls to reach the same TNT.
            if (!effect) {
                if (Block* tnt = passenger->get()) BlockFactory::Instance()->ReturnBlock(*tnt);
                return;
            }
            Block& tnt = BlockFactory::Instance()->GetBlock(GameDefine::TNT);
            tnt.gameObject().SetParent(&gameObject());
            tnt.gameObject().localPosition = {};
            tnt.col = col;
            tnt.row = row;
            tnt.gameObject().SetParent(effect);
            tnt.currentState = BLOCK_STATE::ON_ATTACK;  // It rides, unfired.
            *passenger = BlockRef(tnt);
        }};
    // As it was at the launch: the pool may have handed the object out again before it lands.
    flight.Launch(*this, from, *landing->target, [this, landing, attacker = AsAttacker()] {
        // The flight's lock ends here, and the blast takes a new one that lasts until its effect
        // completes.
        DropController::Instance()->RemoveDropLockObject(this);
        AttackTargetSlots(*landing->target, kTntBlastDelay, attacker);
        Finish(*landing);
    });
}

// Unlike the TNT's own blast, the centre is hit too, and the slots are not looked up again.
void BlockTNTBoomerang::AttackTargetSlots(TileSlot& target, float delay, const Attacker& attacker) {
    HideIcon();
    DropController::Instance()->AddDropLockObject(this);
    EffectFactory::Instance()->PlayEffect(
        "FX_Block_TActionA", "Block_TActionA1_" + attacker.colour, target.gameObject(), {},
        [this] { DropController::Instance()->RemoveDropLockObject(this); });

    SlotList slots = MapDataManager::Instance()->getAround8TileSlot(target);
    // Appended last, so at most 8 neighbours and the centre make up to 9 slots.
    slots.push_back(&target);
    // All slots are locked at once, although the damage follows only after the delay of 0.2 s.
    for (TileSlot* slot : slots) slot->LockByTime(GameDefine::TNT_LOCK_TIME);
    rt::After(this, delay, [slots, centre = &target, attacker] {
        // Read once before the loop, so that one answer holds for the whole square whatever the
        // hits change.
        const bool splash = MapDataManager::Instance()->IsSplashTile(centre);
        for (TileSlot* slot : slots) {
            if (splash) slot->AddSplashTile();
            slot->OnDamageBy(&attacker);
        }
    });
}

}  // namespace lark
