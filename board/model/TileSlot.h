#pragma once

#include <string>
#include <string_view>

#include "board/model/BoardTypes.h"
#include "framework/events/EventDispatcher.h"
#include "runtime/core/GameObject.h"
#include "runtime/render/Sprite.h"

namespace rt {
class SpriteMask;
class SpriteRenderer;
}  // namespace rt

namespace lark {

struct Attacker;
class Block;
class BlockCover;
class BlockSpawner;
class HardItemController;
class Tile;
class TileHideGoal;

// One square of the board. From the bottom up it may hold a floor tile, a tile cover, a block and
// that block's cover; every match and hit reaches them through the slot.
//
// The slot owns none of them. They are pooled and live as long as the level scene, like the slot,
// so the links are plain pointers.
class TileSlot final : public EventDispatcherGeneric<TileSlot> {
public:
    // Set by the slot's template; each may be left out.
    rt::SpriteRenderer* tileFrame = nullptr;
    rt::SpriteRenderer* innterTile = nullptr;
    rt::Sprite bg1, bg2;  // The checkerboard's two sprites.
    rt::SpriteMask* mask = nullptr;

    bool isBottom = false;
    bool isAlreadyBoomerangTarget = false;
    TILE_SLOT_STATE currentState = TILE_SLOT_STATE::OPEN;
    BlockSpawner* blockSpawner = nullptr;
    float Lock_Duration = 0;

    int col() const { return _col; }
    int row() const { return _row; }
    Coordi coordi() const { return {_col, _row}; }

    Block* getBlock() const { return _connectedBlock; }
    BlockCover* GetBlockCover() const;
    Block* GetLastBlock() const { return _lastConnectedBlock; }
    static Block* GetBlockFromTile(const TileSlot* other) {
        return other ? other->getBlock() : nullptr;
    }
    Tile* GetConnectedTile() const { return _connectedTile; }
    Tile* GetConnectedTileCover() const { return _connectedTileCover; }
    TileHideGoal* GetTileModeGoalTile() const { return _tileModeGoalTile; }

    // The block's kind code and colour; empty without a block.
    const std::string& code() const;
    const std::string& Matching_code() const;

    bool IsEmpty() const { return !_connectedBlock; }
    // Open to blocks that fall or are spawned in: unlocked, and no merge is making its special
    // block here.
    bool IsOpen() const { return currentState == TILE_SLOT_STATE::OPEN && mergesUnderWay_ == 0; }
    bool IsSleep() const { return currentState == TILE_SLOT_STATE::SLEEP; }
    bool IsHole() const { return currentState == TILE_SLOT_STATE::BLOCKING; }
    bool IsPlayable() const { return !IsSleep() && !IsHole(); }
    // Not the LOCK state: ask currentState for that.
    bool IsLock() const { return Lock_Duration > 0; }
    bool IsSplashTile() const;
    bool IsExitLastBlock() const;
    bool IsSafetyArea() const;

    // Set-up and drawing.

    void setCoordi(Coordi coordi);
    void Sleep();
    void HideBG();
    void Blocking();
    void ChangeLayer(std::string_view layer, int order);
    // Lifts the tile cover, the block and its cover to the three orders above `order`.
    void ChangeAllObjectLayer(std::string_view layer, int order);
    void ChangeAllObjectPrevLayer();

    // Blocks. Connecting only links; adding also moves the block here and opens the slot.

    void connectBlock(Block& block);
    void connectBlockOnLevelStart(Block& block) { connectBlock(block); }
    void disconnectBlock();
    void AddBlock(Block& block);
    // Gives the block back to its pool.
    void DestroyBlock();
    void ChangeBlock(Block& block);
    // An empty slot first gets a random general block to cover.
    void AddBlockCover(Block& cover);
    void connectBlockCover(Block& cover);
    void disConnectBlockCover();

    // Tiles. Connecting only links; adding also moves the tile here.

    void AddTile(Tile& tile);
    void ConnectTile(Tile& tile);
    void DisConnectedTile() { _connectedTile = nullptr; }
    void AddTileModeGoalTile(TileHideGoal& tile);
    void ConnectTileModeGoalTle(TileHideGoal& tile) { _tileModeGoalTile = &tile; }
    void DisConnectTileModeGoalTile() { _tileModeGoalTile = nullptr; }
    void AddTileCover(Tile& tile);
    void ConnectTileCover(Tile& tile);
    void DisConnectedTileCover() { _connectedTileCover = nullptr; }

    // Locks keep blocks from falling in and the turn from ending, but not matches or hits out.
    // Pipes and holes ignore them.

    void Lock();
    // A running timed lock closes the slot again at its next tick.
    void UnLock();
    // Extends a running timed lock, and never shortens it.
    void LockByTime(float duration);
    // A merge makes its special block here: until it has, no block falls or is spawned in. The
    // merge's lock is not enough, for a lock that was already running ends on its own schedule.
    void HoldForMerge() { ++mergesUnderWay_; }
    void ReleaseMergeHold() {
        if (mergesUnderWay_ > 0) --mergesUnderWay_;
    }
    bool IsHeldForMerge() const { return mergesUnderWay_ > 0; }

    bool HasAdjacencySpecialBlockEffect() const { return _AdjacencySpecialBlockEffect.get(); }
    void AddAdjacencySpecialBlockEffect();
    void RemoveAdjacencySpecialBlockEffect();

    // Announces that the slot's content has settled and may form a match.
    void ComboCheck();

    // Matches and hits.

    void OnMatching(bool UseEffect = true);
    void OnMatchingAround();
    void OnDamageBy(const Attacker* attacker);
    // A hidden object was uncovered beneath the block.
    void OnDamageBy(Tile& tile);
    void OnDamgeByItem(HardItemController* itemController);
    // Hits the tile cover, unless an obstacle or a covered block shields it.
    void AttackTileModeIce();
    void BreakTileModeIce();
    void AddSplashTile();
    // Replaces the block; its cover moves to the new one and takes a hit from `wild`.
    void ChangeBlockByWild(const Attacker& wild, Block& changeBlock);

    // For watching the drop: from now on breaks the resting general block now and then.
    void RemoveBlockForDropTest();

private:
    void OnDestroy() override;

    void OnTickLockTimer(float time);

    Block* _connectedBlock = nullptr;
    int _col = -1;
    int _row = -1;
    Block* _connectedBlockCover = nullptr;
    Block* _lastConnectedBlock = nullptr;
    rt::Ref<rt::GameObject> _AdjacencySpecialBlockEffect;
    Tile* _connectedTile = nullptr;
    TileHideGoal* _tileModeGoalTile = nullptr;
    Tile* _connectedTileCover = nullptr;
    int mergesUnderWay_ = 0;
};

}  // namespace lark
