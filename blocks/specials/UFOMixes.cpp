/*
 * Runs the UFO combinations as a chain of timers around one shared Shot. Attack scans the board,
 * sends a line to each target, and lets the arriving line call the subclass's Convert. Once the
 * timers for all lines have run, RunSpecials sets the converted blocks off one by one, and
 * PlayBoomEffect closes the show, removes the combination and releases the drop lock. The
 * subclasses supply what counts as a partner, how a block is converted and how it is set off. The
 * combination with an ordinary block skips all this and hits its targets at once.
 */
#include "blocks/specials/UFOMixes.h"

#include <vector>

#include "blocks/GeneralBlock.h"
#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "blocks/specials/BlockBoomerang.h"
#include "blocks/specials/BlockRocket.h"
#include "blocks/specials/BlockTNT.h"
#include "blocks/specials/WildLines.h"
#include "board/flow/DropController.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockCover.h"
#include "board/pieces/BlockFactory.h"
#include "board/pieces/BlockRef.h"
#include "data/DefineValues.h"
#include "data/tables/BlockSpec.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Random.h"

namespace lark {
namespace {

// Seconds from the last line's timer to the first set-off.
constexpr float kWaitBeforeSetOff = 0.5f;
// Counted from the start of the set-offs, not their end: with five specials the last goes off at
// 0.4 s, just after the close begins.
constexpr float kWaitBeforeClose = 0.36f;
constexpr float kLeaveAfterClose = 0.8f;

// A covered block counts only if its cover's table entry lets the block beneath be matched.
bool HasMatchingCoverOrNone(const Block& block) {
    const BlockCover* cover = block.GetBlockCover();
    return !cover || cover->GetSpecData().ISMatchingBlock;
}

}  // namespace

// Everything one run needs, so that a pooled combination reused meanwhile starts afresh.
struct BlockUFOMix::Shot {
    // Used directly for virtual calls and as the owner of the timers, whereas `self` is looked up
    // again before the block is destroyed.
    BlockUFOMix& mix;
    BlockRef self;
    // Taken when the run starts; Convert reads the colour from here and not from the block.
    Attacker attacker;
    bool splash;
    int firstDirection;  // The rocket's: the first made rocket is a row when it is 0.
    int made = 0;
    std::vector<BlockRef> targets;
    std::vector<rt::Ref<rt::GameObject>> lines;
    std::vector<rt::Ref<rt::GameObject>> highlights;
    // Converted blocks without a cover, in order of arrival, which is also the order of their
    // set-off.
    std::vector<BlockRef> specials;
    // Converted blocks still under a cover. They are not set off, but go to IDLE after the last
    // set-off.
    std::vector<BlockRef> heldBack;
    rt::Ref<rt::GameObject> body;
    // Line timers that have run, whether or not their line reached anything.
    int counted = 0;
};

void BlockUFOMix::Attack() {
    const int firstDirection = dynamic_cast<BlockUFO_Rocket*>(this) ? rt::Random().Range(0, 2) : 0;
    currentState = BLOCK_STATE::ON_ATTACK;
    TileSlot* own = _connectedSlot;
    const auto shot = std::make_shared<Shot>(
        Shot{*this, BlockRef(*this), AsAttacker(), own && own->IsSplashTile(), firstDirection});

    // The whole list is made before any line starts, so blocks converted during the run cannot
    // become new targets. It holds BlockRefs because a target may be gone by the time its line
    // sets out.
    for (Block* target : wild::CollectTargets([this](const TileSlot& slot) {
             const Block* block = slot.getBlock();
             return block && block->Matching_Code() == _matching_code &&
                    (IsPartner(*block) ||
                     (dynamic_cast<const GeneralBlock*>(block) && HasMatchingCoverOrNone(*block)));
         })) {
        shot->targets.emplace_back(*target);
    }

    // Without a slot there is no body effect, and CreateTheLineEffect makes no lines, but the
    // timers below still carry the run to its end.
    if (own) {
        shot->body = EffectFactory::Instance()->PlaceEffect("FX_Block_WAction", own->gameObject());
        if (auto* player = shot->body ? shot->body->Get<Effector>() : nullptr) {
            player->Play("Block_WActionA");
        }
    }
    rt::Audio::Current().Play(DefineValues::SFX_WILD_LOOP);

    const int count = static_cast<int>(shot->targets.size());
    for (int i = 0; i < count; ++i) {
        // Lines start 0.05 s apart, so the third target's line sets out at 0.1 s.
        const float start = kLineInterval * static_cast<float>(i);
        rt::After(this, start, [shot, i, own, seconds = LineSeconds()] {
            const BlockRef target = shot->targets[i];
            rt::GameObject* line = wild::CreateTheLineEffect(own, target, seconds, [shot, target] {
                Block* reached = target.get();
                if (!reached || !reached->getConnectedSlot()) return;
                // The slot is fetched before Convert, which puts another block in it; afterwards
                // `reached` may no longer lead there.
                TileSlot& slot = *reached->getConnectedSlot();
                Block& special = shot->mix.Convert(*shot, *reached);
                if (shot->splash) slot.AddSplashTile();
                (special.GetBlockCover() ? shot->heldBack : shot->specials).emplace_back(special);
                if (rt::GameObject* mark = wild::CreateLineArriveEffect(target)) {
                    shot->highlights.emplace_back(mark);
                }
            });
            if (line) shot->lines.emplace_back(line);
        });
        // Progress is counted by time and not by arrival, so a target that vanishes cannot stall
        // the run. With three targets the first two timers return here and the third goes on.
        rt::After(this, start + GameDefine::WILD_LINE_EFFECT_DURATION, [shot, count] {
            if (++shot->counted < count) return;
            rt::After(&shot->mix, kWaitBeforeSetOff, [shot] {
                // Returning a line also clears its arrival callback, so one that is still flying
                // cannot convert a block once the set-offs have begun.
                wild::ReturnAll(shot->lines);
                wild::ReturnAll(shot->highlights);
                RunSpecials(shot);
                rt::After(&shot->mix, kWaitBeforeClose, [shot] { PlayBoomEffect(shot); });
            });
        });
    }
    DropController::Instance()->AddDropLockObject(this);
    // With no targets there is no timer to reach the close, so it starts directly. The lock has to
    // be added first, since the close ends by removing it.
    if (count == 0) PlayBoomEffect(shot);
}

void BlockUFOMix::RunSpecials(const std::shared_ptr<Shot>& shot) {
    const auto releaseHeldBack = [shot] {
        for (const BlockRef& ref : shot->heldBack) {
            if (Block* special = ref.get()) special->currentState = BLOCK_STATE::IDLE;
        }
        shot->heldBack.clear();
    };
    const int count = static_cast<int>(shot->specials.size());
    // With nothing to set off no timer would run, so the covered blocks are released now.
    if (count == 0) return releaseHeldBack();
    const auto fired = std::make_shared<int>(0);
    for (int j = 0; j < count; ++j) {
        // Every special is prepared in this loop, ahead of its own delayed set-off: the fourth is
        // prepared now but goes off 0.3 s later.
        if (Block* special = shot->specials[j].get()) shot->mix.PrepareSetOff(*special);
        rt::After(&shot->mix, kSetOffInterval * static_cast<float>(j),
                  [shot, j, count, fired, releaseHeldBack] {
                      Block* special = shot->specials[j].get();
                      // An earlier set-off may have removed this special from the board. It is
                      // then skipped but still counted below, or the held-back blocks would never
                      // be released.
                      if (special && special->getConnectedSlot()) shot->mix.SetOff(*shot, *special);
                      if (++*fired == count) releaseHeldBack();
                  });
    }
}

void BlockUFOMix::PlayBoomEffect(const std::shared_ptr<Shot>& shot) {
    if (auto* player = shot->body ? shot->body->Get<Effector>() : nullptr) {
        player->Play("Block_WActionB");
    }
    rt::Audio::Current().Stop(DefineValues::SFX_WILD_LOOP);
    rt::Audio::Current().Play(DefineValues::SFX_WILD);
    rt::After(&shot->mix, kLeaveAfterClose, [shot] {
        // If the reference comes back null the cast gives null too and nothing is destroyed; the
        // body effect and the drop lock are given back either way.
        if (auto* mix = dynamic_cast<BlockMix*>(shot->self.get())) mix->DestroyFromTile();
        EffectFactory::Instance()->ReturnEffect(std::exchange(shot->body, nullptr).get());
        DropController::Instance()->RemoveDropLockObject(&shot->mix);
    });
}

// ---- UFO and rocket ----

bool BlockUFO_Rocket::IsPartner(const Block& block) const {
    return dynamic_cast<const BlockRocket*>(&block) != nullptr;
}

// Rockets that are there already stay as they are; the made ones alternate their direction.
Block& BlockUFO_Rocket::Convert(Shot& shot, Block& target) {
    // Returning early also leaves `made` alone, so rockets already on the board do not disturb the
    // alternation.
    if (dynamic_cast<BlockRocket*>(&target)) return target;
    const int made = ++shot.made;
    auto& rocket =
        dynamic_cast<BlockRocket&>(BlockFactory::Instance()->GetBlock(GameDefine::ROCKET));
    // The slot is not checked here: the arrival code in Attack calls Convert only for a block that
    // still has one.
    target.getConnectedSlot()->ChangeBlockByWild(shot.attacker, rocket);
    // With firstDirection 0, made runs 1, 2, 3 and gives row, column, row; with 1 it gives column,
    // row, column.
    rocket.SetDirection(made % 2 != shot.firstDirection ? BLOCK_ROCKET_DIRECTION::ROW
                                                        : BLOCK_ROCKET_DIRECTION::COL);
    rocket.SetMatchingCode(shot.attacker.colour);
    rocket.currentState = BLOCK_STATE::SUPER;
    return rocket;
}

void BlockUFO_Rocket::PrepareSetOff(Block& special) {
    if (special.IsDropEnableBlock()) special.DropPause();
}

void BlockUFO_Rocket::SetOff(Shot& shot, Block& special) {
    dynamic_cast<BlockRocket&>(special).OnDamageFromWild(&shot.attacker);
}

// ---- UFO and TNT ----

bool BlockUFO_TNT::IsPartner(const Block& block) const {
    return dynamic_cast<const BlockTNT*>(&block) != nullptr;
}

Block& BlockUFO_TNT::Convert(Shot& shot, Block& target) {
    // Unlike the rocket version, this replaces a TNT that was already there with a new one as
    // well.
    auto& tnt = dynamic_cast<BlockTNT&>(BlockFactory::Instance()->GetBlock(GameDefine::TNT));
    target.getConnectedSlot()->ChangeBlockByWild(shot.attacker, tnt);
    tnt.SetMatchingCode(shot.attacker.colour);
    // Asked after the TNT is in the slot. A covered one skips SUPER and the pause, and Attack puts
    // it among the held-back blocks.
    if (!tnt.GetBlockCover()) {
        tnt.DropPause();
        tnt.currentState = BLOCK_STATE::SUPER;
    }
    return tnt;
}

void BlockUFO_TNT::SetOff(Shot& /*shot*/, Block& special) {
    dynamic_cast<BlockTNT&>(special).OnAttackFromWild();
}

// ---- UFO and boomerang ----

bool BlockUFO_Boomerang::IsPartner(const Block& block) const {
    return dynamic_cast<const BlockBoomerang*>(&block) != nullptr;
}

Block& BlockUFO_Boomerang::Convert(Shot& shot, Block& target) {
    auto& boomerang =
        dynamic_cast<BlockBoomerang&>(BlockFactory::Instance()->GetBlock(GameDefine::BOOMERANG));
    boomerang.SetMatchingCode(shot.attacker.colour);
    // Set whether or not there is a cover; a covered boomerang gets back to IDLE when the
    // held-back blocks are released.
    boomerang.currentState = BLOCK_STATE::SUPER;
    target.getConnectedSlot()->ChangeBlockByWild(shot.attacker, boomerang);
    return boomerang;
}

void BlockUFO_Boomerang::SetOff(Shot& /*shot*/, Block& special) {
    dynamic_cast<BlockBoomerang&>(special).Run();
}

// ---- UFO and an ordinary block ----

void BlockUFOGeneral::Attack() {
    currentState = BLOCK_STATE::ON_ATTACK;
    const bool splash = MapDataManager::Instance()->IsSplashTile(_connectedSlot);
    const Attacker attacker = AsAttacker();
    // Covers are not looked at separately here; IsMatchingBlock and the colour decide.
    for (Block* target : wild::CollectTargets([this](const TileSlot& slot) {
             const Block* block = slot.getBlock();
             return block && block->IsMatchingBlock() && block->Matching_Code() == _matching_code;
         })) {
        TileSlot* slot = target->getConnectedSlot();
        slot->OnDamageBy(&attacker);
        if (splash) slot->AddSplashTile();
    }
    DestroyFromTile();
}

}  // namespace lark
