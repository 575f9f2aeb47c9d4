#pragma once

#include <string>

#include "board/model/BoardTypes.h"
#include "board/model/TileSlot.h"
#include "data/GameDefine.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/Math.h"

namespace lark {

class Block;

// Moves the block on its scene object under gravity, one fixed step at a time.
//
// A block belongs to its destination slot from the moment it starts to fall; only its picture is
// still on the way. Positions are local to the board, and a positive speed points down.
class BlockDropper : public rt::Behaviour {
public:
    float dropSpeed = GameDefine::DROP_SPEED;
    float velocity = 0;
    float lastVelocity = 0;
    BLOCK_DROP_STATE currentDropState = BLOCK_DROP_STATE::IDLE;
    float defaultSpeed = 1.2f;

    BLOCK_DROP_STATE CurrentDropState() const { return currentDropState; }
    BLOCK_DROP_DIRECTION drop_direction() const { return _drop_direction; }

    // Starting. Each check is true when it started a fall.

    bool CanStartDrop() const;
    // Straight down to the lowest slot in reach, through pipes.
    bool CheckBasicDirectionDrop();
    bool CheckDiaDirectionDropOnUpdate();
    bool LeftSideDropCheck() { return SideDropCheck(BLOCK_DROP_DIRECTION::LEFT); }
    bool RightSideDropCheck() { return SideDropCheck(BLOCK_DROP_DIRECTION::RIGHT); }
    // Straight down, or else to the sides in a random order.
    bool CheckDrop();
    // A speed of 0 or less keeps the block's own.
    virtual void SetDrop(TileSlot& destTile, BLOCK_DROP_DIRECTION direction, float startVelocity);

    // Moving.

    void MoveDrop();
    void OnDropUpdate() { MoveDrop(); }
    void SetPositionByCoordi(int col, int row);

    // Holding.

    // The held states also park the speed in lastVelocity.
    void ChangeDropState(BLOCK_DROP_STATE state);
    // Extends a running timed pause, and never shortens it.
    void DropPause(float duration);
    // Does nothing while a timed pause runs.
    void DropRestart();
    void OnReturnToPool();

    // The rules of the fall.

    // Whether a block may fall into the slot. One that a spawner feeds is kept for the spawner.
    static bool IsDropEnableTile(const TileSlot* slot) {
        return slot && slot->IsEmpty() && slot->IsOpen() && !slot->blockSpawner;
    }
    // Whether a hole or a block that cannot fall closes the column above the slot.
    static bool CheckOnMyLine(const TileSlot& slot);
    // How far above another block a block rests when they are `offsetX` apart sideways.
    static float GetHeight(float offsetX);
    static bool IsBounceState(const Block& block);
    bool CheckCollisionBlock(const Block& block) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool CheckSides();
    TileSlot* SlideTarget(BLOCK_DROP_DIRECTION direction) const;
    bool SideDropCheck(BLOCK_DROP_DIRECTION direction);
    bool CheckOnNextToLine(const TileSlot& sideSlot) const;

    void SettleOntoCell();
    bool CanDropping();
    void Fall();
    void Dropping();
    bool Collide(rt::Vec2 candidate);
    const Block* BlockInTheWay(int colOffset, rt::Vec2 candidate) const;
    static bool Touches(const Block& block, rt::Vec2 position);
    void CheckArriveOnDropping();
    void DoDropEndPerform();
    void DropEndPerformComplete();

    void OnTickLockTimer(float time);
    void RemovePauseTimer();

    rt::Vec2 Position() const;
    void MoveTo(rt::Vec2 position);

    TileSlot* _destTileSlot = nullptr;
    BLOCK_DROP_DIRECTION _drop_direction = BLOCK_DROP_DIRECTION::UNDER;
    Block* _connectedBlock = nullptr;
    rt::Vec2 _destPos;
    int _bounceCount = 0;
    Coordi _currentCoordiOnDrop;
    bool _foundWater = false;
    bool isFlamingo_ = false;
    std::string pauseTimerKey_;  // Empty unless a timed pause runs.
};

}  // namespace lark
