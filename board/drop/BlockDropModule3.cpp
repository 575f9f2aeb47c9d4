/*
 * Moves one block down the board in fixed steps. OnUpdate first lets an idle block look for a
 * destination, then advances whatever movement is under way. SetDrop gives the block to its
 * destination slot at once, so the slot tells where the block will be and its position where it is
 * now. Fall brings the position after it, Land either starts the next fall or begins the bounce,
 * and Bounce returns the block to IDLE. Movement uses local positions, while distances between
 * blocks are measured in world space.
 */
#include "board/drop/BlockDropModule3.h"

#include <algorithm>
#include <cmath>

#include "blocks/BlockFlamingo.h"
#include "board/drop/BlockSpawner.h"
#include "board/drop/DropRules.h"
#include "board/model/IngameConfig.h"
#include "board/model/IngameDataStorage.h"
#include "data/DefineValues.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Random.h"
#include "runtime/time/Clock.h"

namespace lark {
namespace {

using namespace drop;
using Direction = BLOCK_DROP_DIRECTION;
using State = BLOCK_DROP_STATE;

// Counted in frames, not seconds, so the delay varies with the frame rate.
constexpr int kArrivalNoticeFrames = 3;
constexpr int kMaxBounces = 5;
// Negative, to turn the motion round, and half, to weaken it: a velocity of 4 at the slot becomes
// -2, which moves the block up because velocity counts downward.
constexpr float kBounceFactor = -0.5f;

rt::Vec3 WorldPosition(const rt::Behaviour& piece) {
    return piece.gameObject().position();
}

rt::Routine NotifyArrival(Block* block) {
    for (int frame = 0; frame < kArrivalNoticeFrames; ++frame) co_await rt::WaitFrame();
    block->OnDropArrive();
}

}  // namespace

rt::Vec3& BlockDropModule3::Position() const {
    return block_.gameObject().localPosition;
}

// A fall that starts here also makes its first move in the same step.
void BlockDropModule3::OnUpdate() {
    if (DropEnable()) CheckDrop();
    MoveDrop();
}

// A set foundWater_ stops every search for a destination, and only this call clears it, so the
// next use of the block depends on it.
void BlockDropModule3::OnReturnToPool() {
    currentDropState = State::IDLE;
    foundWater_ = false;
}

// Starting.

bool BlockDropModule3::DropEnable() const {
    return block_.getConnectedSlot() && block_.IsDropEnableBlock() &&
           currentDropState == State::IDLE;
}

bool BlockDropModule3::IsDropEnableTile(const TileSlot* slot) {
    return BlockDropper::IsDropEnableTile(slot);
}

bool BlockDropModule3::CheckOnMyLine(const TileSlot& slot) {
    return BlockDropper::CheckOnMyLine(slot);
}

bool BlockDropModule3::CheckDrop() {
    if (CheckBasicDirectionDrop()) return true;
    // The draw only sets which side is tried first; the other side still gets its chance.
    const bool rightFirst = rt::Random().Range(0, 2) == 1;
    return SideDropCheck(rightFirst ? Direction::RIGHT : Direction::LEFT) ||
           SideDropCheck(rightFirst ? Direction::LEFT : Direction::RIGHT);
}

bool BlockDropModule3::CheckBasicDirectionDrop() {
    if (!block_.getConnectedSlot() || foundWater_) return false;

    // Only a flamingo in bring-down mode ends its fall at the first water slot; other blocks pass
    // over water as over any free slot.
    const bool stopsOnWater =
        dynamic_cast<BlockFlamingo*>(&block_) && IngameDataStorage::Instance()->IsBringDownMode();
    TileSlot* destination = nullptr;
    // Looks for the lowest slot that can be reached in one fall. From row 5, with rows 4 and 3
    // free, row 2 asleep, row 1 free and row 0 taken, the destination is row 1.
    for (int row = block_.row - 1; row >= 0 && !foundWater_; --row) {
        TileSlot* slot = SlotAt(block_.col, row);
        if (slot->IsSleep()) continue;
        // Gives up any destination found so far, so the block stays where it is until the lock is
        // gone.
        if (slot->currentState == TILE_SLOT_STATE::LOCK) return true;
        if (!IsDropEnableTile(slot)) break;
        destination = slot;
        foundWater_ = stopsOnWater && IsWater(*slot);
    }
    if (!destination) return false;
    SetDrop(*destination, Direction::UNDER, velocity);
    return true;
}

bool BlockDropModule3::SideDropCheck(Direction direction) {
    const TileSlot* from = block_.getConnectedSlot();
    if (!from || foundWater_) return false;
    // The target lies one column over and one row down, the side slot beside the block. From
    // column 3, row 5, a step of +1 gives target (4, 4) and side (4, 5).
    const int col = from->col() + ColumnStep(direction);
    TileSlot* target = SlotAt(col, from->row() - 1);
    if (!IsDropEnableTile(target)) return false;

    const TileSlot& side = *SlotAt(col, from->row());
    const bool direct = ClosesColumn(side);
    // If the side slot does not itself close its column, blocks might still arrive from above. The
    // slide then needs this block's own column closed above it and the side column clear.
    if (!direct && !(CheckOnMyLine(*from) && CheckOnNextToLine(side))) return false;
    SetDrop(*target, direction, direct ? velocity : 0);
    return true;
}

bool BlockDropModule3::CheckOnNextToLine(const TileSlot& sideSlot) const {
    for (int row = 0; row < GameDefine::MAX_ROW; ++row) {
        const TileSlot& slot = *SlotAt(sideSlot.col(), row);
        const Block* other = slot.getBlock();
        if (row < sideSlot.row()) {
            // A block lower in the side column must be more than one unit below this one. At
            // height 2.0 against 1.2 the slide is refused, as 2.0 is not above 2.2.
            if (other && WorldPosition(block_).y <= WorldPosition(*other).y + 1) return false;
        } else if (other || slot.IsHole()) {
            // The first block or hole from the side row upward decides: if it closes the column
            // nothing can come down past it, otherwise the block there may still fall.
            return ClosesColumn(slot);
        }
    }
    return true;
}

void BlockDropModule3::SetDrop(TileSlot& destTile, Direction direction, float startVelocity) {
    if (currentDropState == State::PAUSE || block_.IsReturnedPool) return;
    currentDropState = State::DROP;
    // The old slot must be left before the new one is joined, as the block belongs to one slot at
    // a time.
    block_.LeaveSlot();
    destTile.connectBlock(block_);
    direction_ = direction;
    destPos_ = destTile.gameObject().localPosition;
    // Zero does not stop the block: it leaves the present velocity as it is.
    if (startVelocity > 0) velocity = startVelocity;
}

// Moving.

void BlockDropModule3::MoveDrop() {
    if (currentDropState == State::PAUSE) return;
    if (!block_.getConnectedSlot()) {
        currentDropState = State::IDLE;
    } else if (currentDropState == State::DROP) {
        Fall();
    } else if (currentDropState == State::DROP_END) {
        Bounce();
    }
}

Coordi BlockDropModule3::GetCurrentCoordiOnDrop() const {
    return CellOf(Position().xy());
}

// Starts from the cell the block is passing now, not from its destination, so a lock that appears
// during a fall is noticed just before the block reaches it.
TileSlot* BlockDropModule3::GetNextStepTileOnDrop() const {
    const Coordi cell = GetCurrentCoordiOnDrop();
    return SlotAt(cell.col + ColumnStep(direction_), cell.row - 1);
}

bool BlockDropModule3::IsNextTileOpenOnDrop() const {
    const TileSlot* next = GetNextStepTileOnDrop();
    // Beyond the board's edge there is no slot, which counts as open.
    return !next || next->currentState != TILE_SLOT_STATE::LOCK;
}

void BlockDropModule3::Fall() {
    if (!IsNextTileOpenOnDrop()) {
        // The block stays in DROP and hangs where it is; once the lock opens it gathers speed
        // again from zero.
        velocity = 0;
        return;
    }

    rt::Vec3& position = Position();
    const float step = velocity * rt::Clock::Current().fixedDeltaTime * defaultSpeed;
    position.y -= step;
    if (direction_ != Direction::UNDER) {
        const auto sideways = static_cast<float>(ColumnStep(direction_));
        position.x += sideways * step;
        // True once the block has reached or passed the column in its own direction. Sliding left,
        // at x 2.9 with the destination at 3.0, the product is -1 * -0.1, so x is set to 3.0.
        // Height goes on falling by itself.
        if (sideways * (position.x - destPos_.x) >= 0 || position.y <= destPos_.y) {
            position.x = destPos_.x;
        }
    }
    velocity = Accelerated(velocity, direction_);

    // Comes after the move and the acceleration, so it can lift the block again or cancel the new
    // speed before the landing is tested.
    CheckOtherBlockCollision();
    if (position.y <= block_.getConnectedSlot()->gameObject().localPosition.y) Land();
}

void BlockDropModule3::Land() {
    Position() = block_.getConnectedSlot()->gameObject().localPosition;
    // CheckDrop is also true while a lock further down makes the block wait. It then remains in
    // DROP without bouncing and asks again on a later step.
    if (CheckDrop() || block_.IsReturnedPool) return;

    currentDropState = State::DROP_END;
    velocity *= IngameConfig::Instance()->COLLISION_VELOCITY;
    rt::StartRoutine(&block_, NotifyArrival(&block_));
    rt::Audio::Current().Play(DefineValues::SFX_BLOCK_DROP);
}

void BlockDropModule3::Bounce() {
    const IngameConfig& config = *IngameConfig::Instance();
    Position().y -= velocity * rt::Clock::Current().fixedDeltaTime;
    if (Position().y <= destPos_.y) {
        // The count goes up at every touch, and a slow touch can end the bounce before the fifth.
        // The speed is squared so that its sign does not matter.
        if (++bounceCount_ >= kMaxBounces || velocity * velocity <= config.BOUNCE_END_VALUE) {
            currentDropState = State::IDLE;
            bounceCount_ = 0;
            velocity = 0;
            Position() = block_.getConnectedSlot()->gameObject().localPosition;
            return;
        }
        velocity *= kBounceFactor;
        Position() = destPos_;
    }
    velocity += config.Drop_ACC;
}

// Colliding.

bool BlockDropModule3::IsBounceState(const Block& block) {
    return BlockDropper::IsBounceState(block);
}

float BlockDropModule3::GetHeight(float offsetX) {
    return BlockDropper::GetHeight(offsetX);
}

// Measured from the block's own col and row, not from the cell its picture is passing.
Block* BlockDropModule3::BlockBelow(int colOffset) const {
    return TileSlot::GetBlockFromTile(SlotAt(block_.col + colOffset, block_.row - 1));
}

bool BlockDropModule3::CheckCollisionBlock(const Block& other) const {
    return rt::Distance(WorldPosition(other), WorldPosition(block_)) <
           GameDefine::BLOCK_DROP_DISTANCE;
}

bool BlockDropModule3::IsInTheWay(const Block* other) const {
    return other && !IsBounceState(*other) && CheckCollisionBlock(*other);
}

void BlockDropModule3::KeepDistance(const Block& target) {
    rt::Vec3 position = WorldPosition(block_);
    const rt::Vec3 below = WorldPosition(target);
    position.y = below.y + GetHeight(position.x - below.x);
    // Only the height changes. The target's position is in world space, so the result must be set
    // there too, not through Position().
    block_.gameObject().SetPosition(position);
}

bool BlockDropModule3::CheckUnderBlockCollision() {
    const Block* below = BlockBelow(0);
    if (!IsInTheWay(below)) return false;
    KeepDistance(*below);
    return true;
}

bool BlockDropModule3::CheckNextToBlocCollision() {
    if (!IsInTheWay(GetRightDiaBlock()) && !IsInTheWay(GetLeftDiaBlock())) return false;
    // Stops the block without moving it back, unlike the block straight below, which lifts it.
    velocity = 0;
    return true;
}

bool BlockDropModule3::CheckOtherBlockCollision() {
    // The diagonal neighbours are looked at only if nothing straight below was in the way.
    return CheckUnderBlockCollision() || CheckNextToBlocCollision();
}

bool BlockDropModule3::CheckCollisionBlockWithDiaTile() {
    // The first touching block, from left to right, settles the matter. Bouncing blocks count
    // here, which IsInTheWay leaves out.
    for (const int colOffset : {-1, 0, 1}) {
        const Block* other = BlockBelow(colOffset);
        if (!other || !CheckCollisionBlock(*other)) continue;
        KeepDistance(*other);
        velocity = 0;
        return true;
    }
    return false;
}

void BlockDropModule3::NotifyToBlockSpawner(TileSlot& slot) {
    if (slot.blockSpawner) slot.blockSpawner->CheckSpawnAndDrop();
}

TileSlot* BlockDropModule3::FindCantDropBlockToUp(int col, int row) {
    // The row is raised before the first look, so the given cell itself is not examined; the
    // search ends without a result above the top row.
    while (TileSlot* slot = SlotAt(col, ++row)) {
        if (ClosesColumn(*slot)) return slot;
        if (!slot->IsEmpty() || slot->blockSpawner) break;
    }
    return nullptr;
}

void BlockDropModule3::SkipPipe(const TileSlot& slot) {
    for (int row = slot.row(); row >= 0; --row) {
        TileSlot* next = SlotAt(slot.col(), row);
        // Slots that cannot take the block are passed over, and each free one takes it again, so
        // the last wins: with rows 5, 3 and 2 free it ends in row 2.
        if (!IsDropEnableTile(next)) continue;
        block_.LeaveSlot();
        next->connectBlock(block_);
        block_.gameObject().SetPosition(WorldPosition(*next));
    }
}

void BlockDropModule3::RemoveBlockForDropTest() {
    // The draw comes before the state test, so a resting block uses up a random number too.
    if (rt::Random().Range(0, 5) == 1 && currentDropState != State::IDLE) block_.OnMatching(true);
}

}  // namespace lark
