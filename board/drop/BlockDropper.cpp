/*
 * Carries one block from its slot to the next, step by step. CheckDrop looks straight down and
 * then to the sides, and SetDrop hands the block to the slot found at once; MoveDrop then brings
 * its position after it. On arrival the search runs again, and only when it finds nothing does the
 * block bounce in DROP_END and come to rest in IDLE. PAUSE, BREAK and BREAK_OWNER hold a fall on
 * its way. Velocity counts downward, and all positions are local ones.
 */
#include "board/drop/BlockDropper.h"

#include <algorithm>
#include <cmath>

#include "blocks/BlockFlamingo.h"
#include "board/drop/DropRules.h"
#include "board/model/HoldTimer.h"
#include "board/model/IngameConfig.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "data/DefineValues.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Random.h"
#include "runtime/time/Clock.h"

namespace lark {
namespace {

using namespace drop;
using Direction = BLOCK_DROP_DIRECTION;
using State = BLOCK_DROP_STATE;

// Share of the remaining way that a block one unit or more from its cell covers in a step, before
// lastVelocity is added.
constexpr float kFarSettleFactor = 0.1f;

rt::Vec2 PositionOf(const rt::Behaviour& piece) {
    return piece.gameObject().localPosition.xy();
}

}  // namespace

void BlockDropper::Awake() {
    _connectedBlock = gameObject().Get<Block>();
    isFlamingo_ = dynamic_cast<BlockFlamingo*>(_connectedBlock) != nullptr;
}

void BlockDropper::OnDestroy() {
    // The timer calls back into this object, so it must be gone before the object is.
    RemovePauseTimer();
}

void BlockDropper::OnReturnToPool() {
    velocity = 0;
    // While this is set neither search finds a destination, and nothing else clears it: left over,
    // it would keep the block from falling in its next use.
    _foundWater = false;
    _bounceCount = 0;
    _destTileSlot = nullptr;
    currentDropState = State::IDLE;
    RemovePauseTimer();
}

rt::Vec2 BlockDropper::Position() const {
    return PositionOf(*this);
}

void BlockDropper::MoveTo(rt::Vec2 position) {
    gameObject().localPosition = rt::Vec3::From(position);
}

void BlockDropper::SetPositionByCoordi(int col, int row) {
    if (const TileSlot* slot = SlotAt(col, row)) MoveTo(PositionOf(*slot));
}

// Starting.

bool BlockDropper::CanStartDrop() const {
    return currentDropState == State::IDLE && _connectedBlock->getConnectedSlot() &&
           _connectedBlock->IsDropEnableBlock();
}

bool BlockDropper::CheckDrop() {
    if (!_connectedBlock->IsDropEnableBlock()) return false;
    return CheckBasicDirectionDrop() || CheckSides();
}

bool BlockDropper::CheckBasicDirectionDrop() {
    const TileSlot* from = _connectedBlock->getConnectedSlot();
    if (!from || _foundWater) return false;

    const bool stopsOnWater = isFlamingo_ && IngameDataStorage::Instance()->IsBringDownMode();
    TileSlot* destination = nullptr;
    // Goes on past sleeping slots and stops at the first that cannot take the block. From row 5,
    // with row 4 free, row 3 asleep, row 2 free and row 1 taken, the block falls to row 2 in one
    // go.
    for (int row = from->row() - 1; row >= 0 && !_foundWater; --row) {
        TileSlot* slot = SlotAt(from->col(), row);
        if (slot && slot->IsSleep()) continue;
        if (!IsDropEnableTile(slot)) break;
        destination = slot;
        _foundWater = stopsOnWater && IsWater(*slot);
    }
    // Hands on the present velocity, so a block that continues from a landing does not slow down.
    if (destination) SetDrop(*destination, Direction::UNDER, velocity);
    return destination != nullptr;
}

bool BlockDropper::CheckDiaDirectionDropOnUpdate() {
    return CanStartDrop() && CheckSides();
}

bool BlockDropper::CheckSides() {
    // Every resting block comes here at every step. Leaving before the draw keeps the step cheap,
    // and the run of random numbers the same however long the board waits for an effect.
    if (!SlideTarget(Direction::LEFT) && !SlideTarget(Direction::RIGHT)) return false;
    if (rt::Random().Range(0, 2) == 1) return RightSideDropCheck() || LeftSideDropCheck();
    return LeftSideDropCheck() || RightSideDropCheck();
}

// Changes nothing, which lets CheckSides ask about both sides before it draws a random number.
TileSlot* BlockDropper::SlideTarget(Direction direction) const {
    const TileSlot* from = _connectedBlock->getConnectedSlot();
    if (!from || _foundWater) return nullptr;
    TileSlot* target = SlotAt(from->col() + ColumnStep(direction), from->row() - 1);
    return IsDropEnableTile(target) ? target : nullptr;
}

bool BlockDropper::SideDropCheck(Direction direction) {
    TileSlot* target = SlideTarget(direction);
    if (!target) return false;

    const TileSlot& from = *_connectedBlock->getConnectedSlot();
    // The slot beside the block, above the target: from column 3, row 5, a step of +1 gives target
    // (4, 4) and side (4, 5). It exists whenever the target does, being in the same column and in
    // the block's own row.
    const TileSlot& side = *SlotAt(target->col(), from.row());
    if (ClosesColumn(side)) {
        SetDrop(*target, direction, velocity);
        return true;
    }
    // With the side slot open, blocks from either column might still want the gap. The slide waits
    // until this column is closed above the block and the side column has nothing to send.
    if (CheckOnMyLine(from) && CheckOnNextToLine(side)) {
        SetDrop(*target, direction, 0);
        return true;
    }
    return false;
}

bool BlockDropper::CheckOnMyLine(const TileSlot& slot) {
    // Starts above the slot, so what the slot itself holds does not count. Without a closing slot
    // up to the top row the answer is false.
    for (int row = slot.row() + 1; row < GameDefine::MAX_ROW; ++row) {
        if (ClosesColumn(*SlotAt(slot.col(), row))) return true;
    }
    return false;
}

// True when the side column has nothing on its way to the gap, and nothing that could come.
bool BlockDropper::CheckOnNextToLine(const TileSlot& sideSlot) const {
    for (int row = 0; row < sideSlot.row(); ++row) {
        const Block* block = SlotAt(sideSlot.col(), row)->getBlock();
        // A block already lower in that column must be more than one unit below: at height 2.0
        // against 1.2 the slide is refused, as 2.0 is not above 2.2.
        if (block && Position().y <= PositionOf(*block).y + 1) return false;
    }
    for (int row = sideSlot.row(); row < GameDefine::MAX_ROW; ++row) {
        const TileSlot& slot = *SlotAt(sideSlot.col(), row);
        if (ClosesColumn(slot)) return true;
        // Reached before any closing slot, a block or a spawner can still feed the gap, so the
        // column is left to it.
        if (!slot.IsEmpty() || slot.blockSpawner) return false;
    }
    return true;
}

void BlockDropper::SetDrop(TileSlot& destTile, Direction direction, float startVelocity) {
    // A paused block changes its slot but stays paused; it begins to move when the pause ends.
    if (currentDropState != State::PAUSE) currentDropState = State::DROP;
    // From here on the slots show where the block will be, while its position still shows where it
    // is. Code that asks for a block's place must choose between the two.
    _connectedBlock->LeaveSlot();
    _destTileSlot = &destTile;
    _drop_direction = direction;
    destTile.connectBlock(*_connectedBlock);
    _destPos = PositionOf(destTile);

    _connectedBlock->DoDropStartPerform();
    // Zero keeps the present velocity; it does not reset it.
    if (startVelocity > 0) velocity = startVelocity;
    if (currentDropState == State::DROP_END) velocity = 0;
}

// Moving.

void BlockDropper::MoveDrop() {
    if (currentDropState == State::IDLE) return;
    // Runs before the cell is worked out again below, so the block is drawn to the cell of the
    // last step. In BREAK that cell stays fixed, because CanDropping ends the step first.
    if (currentDropState == State::BREAK || currentDropState == State::BREAK_OWNER)
        SettleOntoCell();
    if (!CanDropping()) return;

    _currentCoordiOnDrop = CellOf(Position());
    if (currentDropState == State::DROP || currentDropState == State::BREAK_OWNER) {
        Fall();
    } else if (currentDropState == State::DROP_END) {
        DoDropEndPerform();
    }
}

void BlockDropper::SettleOntoCell() {
    const TileSlot* cell = SlotAt(_currentCoordiOnDrop.col, _currentCoordiOnDrop.row);
    const rt::Vec2 position = Position();
    // Only a block above its cell's centre is moved; one at or below it stays put.
    if (!cell || position.y <= PositionOf(*cell).y) return;

    const rt::Vec2 way = PositionOf(*cell) - position;
    // The nearer the block, the larger the share of the way it takes. At 0.25 above the cell, with
    // lastVelocity 0, it covers 0.75 of the distance and has 0.0625 left. The clamp keeps a large
    // lastVelocity from carrying it past the cell.
    const float nearness = 1 - way.Length();
    // Not rt::Lerp: its rounding could nudge x below the column's, and so into the next column.
    MoveTo(position +
           way * rt::Clamp01((nearness > 0 ? nearness : kFarSettleFactor) + lastVelocity));
}

bool BlockDropper::CanDropping() {
    if (currentDropState == State::PAUSE || currentDropState == State::BREAK) return false;
    // A block that a cover has made unable to fall on its way still ends this fall: it belongs to
    // its destination already, and held in the air it would keep the turn from ending for ever.
    if (_connectedBlock->getConnectedSlot() && _destTileSlot) return true;
    currentDropState = State::IDLE;
    // A block that was paused at rest may have lost its support meanwhile. If it waited for the
    // next step to notice, the board would count as settled in this one.
    CheckDrop();
    return false;
}

void BlockDropper::Fall() {
    // Measured from the cell being passed, not from the destination, so a slot locked after the
    // fall began still stops the block in front of it.
    const TileSlot* next = SlotAt(_currentCoordiOnDrop.col + ColumnStep(_drop_direction),
                                  _currentCoordiOnDrop.row - 1);
    if (next && next->currentState == TILE_SLOT_STATE::LOCK) {
        velocity = 0;
        // Repeated at each step while the lock lasts. The first call saves the speed in
        // lastVelocity, the second finds velocity at 0 and saves that, so the old speed helps only
        // the first step of settling.
        ChangeDropState(State::BREAK_OWNER);
        return;
    }
    currentDropState = State::DROP;
    Dropping();
    CheckArriveOnDropping();
}

void BlockDropper::Dropping() {
    const float step = velocity * rt::Clock::Current().fixedDeltaTime * defaultSpeed;
    const auto sideways = static_cast<float>(ColumnStep(_drop_direction));
    const bool slides = _drop_direction != Direction::UNDER;

    rt::Vec2 candidate = Position() + rt::Vec2{sideways * step, -step};
    // True once a slide has reached or passed its column, or its height. Going left to x 3.0, a
    // candidate at 2.9 gives -1 * -0.1, which is not negative, so the block is put exactly on its
    // destination.
    if (slides && (sideways * (candidate.x - _destPos.x) >= 0 || candidate.y <= _destPos.y)) {
        candidate = _destPos;
    }
    // The new place is tested before it is taken, so a sliding block that meets another stays
    // where it was.
    if (!Collide(candidate)) MoveTo(candidate);
    velocity = Accelerated(velocity, _drop_direction);
}

// A falling block rides on the one below at its own speed; a sliding block gives way.
bool BlockDropper::Collide(rt::Vec2 candidate) {
    if (_drop_direction == Direction::UNDER) {
        const Block* below = BlockInTheWay(0, candidate);
        if (!below) return false;
        const float x = Position().x;
        const rt::Vec2 other = PositionOf(*below);
        MoveTo({x, other.y + GetHeight(x - other.x)});
        return true;
    }
    if (!BlockInTheWay(1, candidate) && !BlockInTheWay(-1, candidate)) return false;
    // Dropping still adds its acceleration after this, so the block tries again from a low speed
    // at the next step.
    velocity = 0;
    return true;
}

const Block* BlockDropper::BlockInTheWay(int colOffset, rt::Vec2 candidate) const {
    // Counted from the block's own col and row, not from the cell it is passing. A bouncing block
    // is left out below; otherwise the one above would be set to follow its swing.
    const Block* other = TileSlot::GetBlockFromTile(
        SlotAt(_connectedBlock->col + colOffset, _connectedBlock->row - 1));
    return other && !IsBounceState(*other) && Touches(*other, candidate) ? other : nullptr;
}

bool BlockDropper::Touches(const Block& block, rt::Vec2 position) {
    return rt::Distance(PositionOf(block), position) <
           IngameConfig::Instance()->Block_Collision_Distance;
}

bool BlockDropper::CheckCollisionBlock(const Block& block) const {
    return Touches(block, Position());
}

bool BlockDropper::IsBounceState(const Block& block) {
    return block.currentDropState() == State::DROP_END;
}

float BlockDropper::GetHeight(float offsetX) {
    return std::sqrt(std::abs(GameDefine::BLOCK_DROP_DISTANCE - offsetX * offsetX));
}

void BlockDropper::CheckArriveOnDropping() {
    // Only the height decides, as a slide has its x set to the destination's by the time it gets
    // this low.
    if (Position().y > _destPos.y) return;
    MoveTo(_destPos);
    // A further fall keeps state and speed, so passing through a slot brings neither bounce nor
    // sound. A block returned to the pool must not be put into DROP_END.
    if (CheckDrop() || _connectedBlock->IsReturnedPool) return;

    currentDropState = State::DROP_END;
    velocity *= IngameConfig::Instance()->COLLISION_VELOCITY;
    rt::Audio::Current().Play(DefineValues::SFX_BLOCK_DROP);
}

void BlockDropper::DoDropEndPerform() {
    // True means that the block needs no more bouncing, and the landing is finished at once.
    if (_connectedBlock->DoDropEndPerform()) {
        DropEndPerformComplete();
        return;
    }
    // The landing may have made a match that took the block.
    if (currentDropState == State::IDLE) return;

    const IngameConfig& config = *IngameConfig::Instance();
    MoveTo(Position() - rt::Vec2{0, velocity * rt::Clock::Current().fixedDeltaTime});
    if (Position().y <= _destPos.y) {
        MoveTo(_destPos);
        // The touch that reaches BOUNCE_COUNT ends the bounce; earlier ones put the block back on
        // the slot and scale its velocity.
        if (static_cast<float>(++_bounceCount) >= config.BOUNCE_COUNT) {
            DropEndPerformComplete();
            return;
        }
        velocity *= config.BOUNCE_VALUE;
    }
    velocity += config.BOUNCE_ACC;
}

void BlockDropper::DropEndPerformComplete() {
    _bounceCount = 0;
    velocity = 0;
    MoveTo(_destPos);
    // Must come before CheckDrop, which may set a new destination that this line would otherwise
    // erase.
    _destTileSlot = nullptr;
    // The support may have gone during the bounce. Asking before IDLE is set lets the block go
    // straight into its next fall, from rest because velocity is already 0.
    if (!CheckDrop()) currentDropState = State::IDLE;
}

// Holding.

void BlockDropper::ChangeDropState(State state) {
    currentDropState = state;
    if (state == State::PAUSE || state == State::BREAK || state == State::BREAK_OWNER) {
        // Each of the three holds stops the block; its speed is kept aside for SettleOntoCell and
        // is not given back to velocity.
        lastVelocity = std::exchange(velocity, 0.0f);
    }
}

void BlockDropper::DropPause(float duration) {
    ChangeDropState(State::PAUSE);
    // Made from this object's id, so blocks paused at the same time do not share a timer. A second
    // pause uses the same key and extends the hold.
    pauseTimerKey_ = std::to_string(id());
    StartOrExtendHold(pauseTimerKey_, duration, {this, &BlockDropper::OnTickLockTimer});
}

void BlockDropper::OnTickLockTimer(float time) {
    if (time > 0) return;
    // The state may have changed while the timer ran, to BREAK for instance, and such a hold must
    // not be lifted by the end of a pause.
    if (currentDropState == State::PAUSE) currentDropState = State::DROP;
    RemovePauseTimer();
}

void BlockDropper::DropRestart() {
    if (currentDropState != State::PAUSE) return;
    const TimeCounter* pause = TimeManager::getTimeCounter(pauseTimerKey_);
    // One that can no longer fall ends its fall at the next step.
    if (!pause || pause->GetRemainTime() <= 0) currentDropState = State::DROP;
}

void BlockDropper::RemovePauseTimer() {
    // The key is emptied before Remove runs, so a repeated call finds nothing to do.
    if (!pauseTimerKey_.empty()) TimeManager::Remove(std::exchange(pauseTimerKey_, {}));
}

}  // namespace lark
