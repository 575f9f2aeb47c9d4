/*
 * Sets off the three pairings of rockets and TNTs. The double rocket fires two pooled rockets and
 * leaves; the TNT-rocket casts its own rays along up to three rows and three columns and leaves.
 * The double TNT runs Attack twice: the first pass blasts and puts the block on the
 * DropController's digging list, and BoomDigging later starts the second, after which it leaves
 * the board. Its three flags carry that state between the calls, so they have to be reset whenever
 * the pool hands the block out.
 */
#include "blocks/specials/RocketTNTMixes.h"

#include <algorithm>
#include <vector>

#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "blocks/specials/BlockRocket.h"
#include "blocks/specials/RocketRays.h"
#include "board/flow/DropController.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "board/setup/BlockBoard.h"

namespace lark {
namespace {

TileSlot* SlotAt(Coordi cell) {
    return MapDataManager::Instance()->getTileSlot(cell.col, cell.row);
}

// A rocket that is in no slot, fired from the cell and given back at once; its rays go on.
void CreateRocketAndRun(const SpecialBlock& mix, BLOCK_ROCKET_DIRECTION direction, Coordi at) {
    // The cast to a reference throws std::bad_cast if the pool gives anything but a rocket for
    // this code.
    auto& rocket =
        dynamic_cast<BlockRocket&>(BlockFactory::Instance()->GetBlock(GameDefine::ROCKET));
    rocket.SetDirection(direction);
    rocket.SetMatchingCode(mix.Matching_Code());
    rocket.col = at.col;
    rocket.row = at.row;
    // The rocket is joined to no slot, so it is placed by hand: under the board, at the local
    // position of the slot it fires from. Where the cell has no slot it still runs, from wherever
    // it stands.
    if (const TileSlot* slot = SlotAt(at)) {
        rocket.gameObject().SetParent(&BlockBoard::Instance()->gameObject());
        rocket.gameObject().localPosition = slot->gameObject().localPosition;
    }
    rocket.Run(at.col, at.row);
    BlockFactory::Instance()->ReturnBlock(rocket);
}

}  // namespace

// ---- Double rocket ----

void BlockRocketX2::Run() {
    // Attack reads this block's cell and matching code for both rockets, so it comes before
    // DestroyFromTile.
    Attack();
    DestroyFromTile();
}

void BlockRocketX2::Attack() {
    currentState = BLOCK_STATE::ON_ATTACK;
    CreateRocketAndRun(*this, BLOCK_ROCKET_DIRECTION::COL, {col, row});
    CreateRocketAndRun(*this, BLOCK_ROCKET_DIRECTION::ROW, {col, row});
}

// ---- TNT-rocket ----

void BlockTNT_Rocket::Run() {
    currentState = BLOCK_STATE::ON_ATTACK;
    PlayActionEffect();
    Attack();
}

void BlockTNT_Rocket::PlayActionEffect() {
    // The centre and its two neighbours along each axis, the same offsets that Attack uses for its
    // lines, so up to six effects play.
    for (const int dr : {0, 1, -1}) CreateActionEffect({col, row + dr}, true);
    for (const int dc : {0, 1, -1}) CreateActionEffect({col + dc, row}, false);
}

void BlockTNT_Rocket::CreateActionEffect(Coordi at, bool alongRow) {
    TileSlot* slot = SlotAt(at);
    // Leaving before the lock matters: a cell without a slot plays no effect, so no callback would
    // ever release the lock.
    if (!slot) return;
    // One drop lock is taken per effect and released by that effect's own callback, so adds and
    // removes have to stay paired.
    DropController::Instance()->AddDropLockObject(this);
    EffectFactory::Instance()->PlayEffect(
        "FX_Block_RAction", (alongRow ? "Block_RAction1_" : "Block_RAction0_") + _matching_code,
        slot->gameObject(), {}, [this] { DropController::Instance()->RemoveDropLockObject(this); });
}

void BlockTNT_Rocket::Attack() {
    // From a block at column 4, row 4 the lines are rows 4, 5 and 3 and columns 4, 3 and 5. The
    // nine slots around the centre lie on both a row line and a column line.
    for (const int dr : {0, 1, -1}) RemoveRowLine({col, row + dr});
    for (const int dc : {0, -1, 1}) RemoveColLine({col + dc, row});
    DestroyFromTile();
}

// From the start slot itself to the right, then from the slot left of it to the left.
void BlockTNT_Rocket::RemoveRowLine(Coordi start) {
    if (!MapDataManager::IsInBoard(start.col, start.row)) return;
    const Attacker attacker = AsAttacker();
    const float lock = GameDefine::TNT_ROCKET_LOCK_TIME;
    bool started = false;
    // The origin is one slot to the left because a ray begins at the slot after its origin. With
    // start column 3 this ray visits 3, 4, 5 and so on, and the next one 2, 1, 0. Both share
    // `started`, so splash that began on the first ray is known to the second.
    RocketRay{{start.col - 1, start.row}, {1, 0}, lock, attacker}.Cast(*this, start, started);
    RocketRay{start, {-1, 0}, lock, attacker}.Cast(*this, start, started);
}

// From the start slot itself downward, then from the slot above it upward.
void BlockTNT_Rocket::RemoveColLine(Coordi start) {
    if (!MapDataManager::IsInBoard(start.col, start.row)) return;
    const Attacker attacker = AsAttacker();
    const float lock = GameDefine::TNT_ROCKET_LOCK_TIME;
    bool started = false;
    // Rows count upward, so the origin is one row above the start: from row 4 this ray takes 4, 3,
    // 2 and the next one 5, 6, 7.
    RocketRay{{start.col, start.row + 1}, {0, -1}, lock, attacker}.Cast(*this, start, started);
    RocketRay{start, {0, 1}, lock, attacker}.Cast(*this, start, started);
}

// ---- Double TNT ----

void BlockTNTX2::ShowFromPool() {
    BlockMix::ShowFromPool();
    // A leftover isDiggingBoom_ would make the first Attack of a reused block skip the digging
    // wait and end after one blast.
    isDropEnable_ = isDiggingBoom_ = isDigging_ = false;
}

void BlockTNTX2::Attack() {
    currentState = BLOCK_STATE::ON_ATTACK;
    TileSlot* slot = _connectedSlot;
    if (!slot) {
        BlockFactory::Instance()->ReturnBlock(*this);
        return;
    }
    // The centre is locked here because the second pass of AttackTargets leaves it out.
    slot->LockByTime(GameDefine::TNT_LOCK_TIME);
    AttackTargets(*slot);
    PlayActionEffect(*slot);
    // False on the first blast, which leads into the wait; BoomDigging sets it before the second,
    // which ends the block.
    if (isDiggingBoom_) {
        DestroyFromTile();
    } else {
        ChangeDiggingState();
    }
}

// The inner ring, each followed by its own neighbours, and then the 5 x 5 square bar the centre:
// so the inner ring is hit twice.
void BlockTNTX2::AttackTargets(TileSlot& centre) {
    const MapDataManager& map = *MapDataManager::Instance();
    const bool splash = centre.IsSplashTile();
    const Attacker attacker = AsAttacker();
    const auto hit = [&](TileSlot& slot) {
        slot.LockByTime(GameDefine::TNT_LOCK_TIME);
        if (splash) slot.AddSplashTile();
        slot.OnDamageBy(&attacker);
    };
    std::vector<TileSlot*> square;
    for (TileSlot* inner : map.getAround8TileSlot(centre)) {
        hit(*inner);
        for (TileSlot* outer : map.getAround8TileSlot(*inner)) {
            // A slot two columns beside the centre borders three inner slots, so without this
            // check it would be hit three times. With all 25 slots present the passes make 8 + 24
            // = 32 hits.
            if (std::ranges::find(square, outer) == square.end()) square.push_back(outer);
        }
    }
    for (TileSlot* slot : square) {
        if (slot != &centre) hit(*slot);
    }
}

// No drop lock: the turn waits through the slot locks and the digging list.
void BlockTNTX2::PlayActionEffect(TileSlot& centre) {
    EffectFactory::Instance()->PlayEffect("FX_Block_TxTAction", "Block_TxTAction" + _matching_code,
                                          centre.gameObject());
}

void BlockTNTX2::ChangeDiggingState() {
    // IsDropEnableBlock reports this flag, so from here on the waiting block may fall with the
    // others.
    isDropEnable_ = true;
    isDigging_ = true;
    DropController::Instance()->AddDiggingTNT(this);
    diggingEffect_ = EffectFactory::Instance()->PlaceEffect("FX_Block_TActionB", gameObject());
    if (auto* player = diggingEffect_ ? diggingEffect_->Get<Effector>() : nullptr) {
        player->Play("Block_TActionB2_" + _matching_code);
    }
}

void BlockTNTX2::BoomDigging() {
    // Makes a repeated call, or one on a block that is not waiting, do nothing.
    if (!isDigging_) return;
    isDigging_ = false;
    isDiggingBoom_ = true;
    EffectFactory::Instance()->ReturnEffect(std::exchange(diggingEffect_, nullptr).get());
    Attack();
}

void BlockTNTX2::OnReturnToPool() {
    // Taken off the list only while still waiting; after BoomDigging the flag is already false and
    // the list is left alone.
    if (isDigging_) DropController::Instance()->RemoveDiggingTNT(this);
    isDigging_ = false;
    EffectFactory::Instance()->ReturnEffect(std::exchange(diggingEffect_, nullptr).get());
    BlockMix::OnReturnToPool();
}

}  // namespace lark
