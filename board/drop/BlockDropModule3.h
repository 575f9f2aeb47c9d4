#pragma once

#include "board/model/BoardTypes.h"
#include "data/GameDefine.h"
#include "runtime/core/Math.h"

namespace lark {

class Block;
class TileSlot;

// Another way to move one falling block, which no block uses at present. It falls by the rules of
// BlockDropper, but does not start while a lock is in its way, collides after moving instead of
// before, has a shorter bounce, and tells the block of its arrival once, three frames later.
class BlockDropModule3 {
public:
    explicit BlockDropModule3(Block& block) : block_(block) {}
    virtual ~BlockDropModule3() = default;

    float dropSpeed = GameDefine::DROP_SPEED;
    BLOCK_DROP_STATE currentDropState = BLOCK_DROP_STATE::IDLE;
    float velocity = 0;
    float defaultSpeed = 1.2f;

    // Once per fixed step.
    void OnUpdate();
    void OnReturnToPool();

    // Starting. Each check is true when it started a fall.

    bool DropEnable() const;
    bool CheckDrop();
    // Also true, without a fall, when it meets a locked slot: the block is to wait, not to slide.
    bool CheckBasicDirectionDrop();
    bool LeftSideDropCheck() { return SideDropCheck(BLOCK_DROP_DIRECTION::LEFT); }
    bool RightSideDropCheck() { return SideDropCheck(BLOCK_DROP_DIRECTION::RIGHT); }
    static bool IsDropEnableTile(const TileSlot* slot);
    static bool CheckOnMyLine(const TileSlot& slot);
    // Unlike the dropper's, it does not leave a column to its spawner.
    bool CheckOnNextToLine(const TileSlot& sideSlot) const;
    virtual void SetDrop(TileSlot& destTile, BLOCK_DROP_DIRECTION direction, float startVelocity);

    // Moving.

    void MoveDrop();
    Coordi GetCurrentCoordiOnDrop() const;
    TileSlot* GetNextStepTileOnDrop() const;
    bool IsNextTileOpenOnDrop() const;

    // Colliding. Each check is true when it held the block back.

    static bool IsBounceState(const Block& block);
    static float GetHeight(float offsetX);
    Block* GetRightDiaBlock() const { return BlockBelow(1); }
    Block* GetLeftDiaBlock() const { return BlockBelow(-1); }
    bool CheckCollisionBlock(const Block& other) const;
    void KeepDistance(const Block& target);
    bool CheckUnderBlockCollision();
    bool CheckNextToBlocCollision();
    bool CheckOtherBlockCollision();
    bool CheckCollisionBlockWithDiaTile();

    static void NotifyToBlockSpawner(TileSlot& slot);
    // The hole or the block that cannot fall which closes the column above that cell, if nothing
    // else comes first.
    static TileSlot* FindCantDropBlockToUp(int col, int row);
    // Puts the block into the lowest free slot from `slot` down, without a fall.
    void SkipPipe(const TileSlot& slot);
    // Now and then breaks the block while it moves.
    void RemoveBlockForDropTest();
    void CheckPipePos() {}

private:
    bool SideDropCheck(BLOCK_DROP_DIRECTION direction);
    void Fall();
    void Land();
    void Bounce();
    Block* BlockBelow(int colOffset) const;
    bool IsInTheWay(const Block* other) const;
    rt::Vec3& Position() const;

    Block& block_;
    BLOCK_DROP_DIRECTION direction_ = BLOCK_DROP_DIRECTION::UNDER;
    rt::Vec3 destPos_;
    int bounceCount_ = 0;
    bool foundWater_ = false;
};

}  // namespace lark
