#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "board/drop/BlockDropper.h"
#include "board/model/BoardTypes.h"
#include "board/pieces/Attacker.h"
#include "framework/events/EventDispatcher.h"
#include "runtime/core/GameObject.h"

namespace rt {
struct Sprite;
class SpriteRenderer;
}  // namespace rt

namespace lark {

class BlockCover;
struct BlockSpec;
class HardItemController;
class TileSlot;

// Every piece that stands in a slot, and every cover that lies on one. Blocks come from the
// BlockFactory and go back to it; the object lives on in the pool until the level scene ends, so a
// pointer kept across frames stays good but may by then mean another piece: keep a BlockRef.
//
// A hit names its attacker by an Attacker record, null when an item or a tile caused it.
class Block : public EventDispatcher {
public:
    std::string viewCode;
    int col = 0;  // -1 in the pool.
    int row = 0;
    BLOCK_STATE currentState = BLOCK_STATE::IDLE;
    BlockDropper* dropper = nullptr;  // Null for kinds that never fall.
    std::string prevLayerName;
    int prevOrderInLayer = 0;
    bool IsReturnedPool = false;
    bool HasSplashPower = false;

    // The kind.

    const BlockSpec& GetSpecData() const { return *specData; }
    const std::string& code() const;
    // The colour.
    virtual const std::string& Matching_Code() const { return code(); }
    // The block and its cover must both allow it.
    virtual bool IsMatchingBlock() const;
    virtual bool IsDropEnableBlock() const;
    bool IsDropEnableFromSpecData() const;
    virtual bool CanBoomerangTarget() const;

    // A boomerang's target is held where it is until the flag is cleared.
    virtual bool WasBooTargeted() const { return _wasBooTargeted; }
    virtual void SetWasBooTargeted(bool value);

    void ChangeState(BLOCK_STATE state) { currentState = state; }

    // Out of the pool and back.

    virtual void InitOnAwake();
    virtual void SetData(const BlockSpec& kind);
    virtual void ShowFromPool();
    virtual void OnReturnToPool();
    unsigned timesReturned() const { return timesReturned_; }

    // The slot. Only its own linking operations call ConnectSlot and DisConnectSlot.

    TileSlot* getConnectedSlot() const { return _connectedSlot; }
    void ConnectSlot(TileSlot& slot);
    void DisConnectSlot() { _connectedSlot = nullptr; }
    // Unlinks this block, and leaves the slot alone if another block has taken it meanwhile.
    void LeaveSlot();

    // The cover.

    BlockCover* GetBlockCover() const { return _blockCover; }
    void AddBlockCover(BlockCover& blockCover);
    // Forgets the cover without returning it to the pool.
    void DisconnectBlockCover() { _blockCover = nullptr; }
    void DestroyBlockCover();
    // True when the cover takes the match or the hit in the block's place.
    virtual bool CheckBlockCoverOnMatching();
    virtual bool CheckBlockCoverOnDamage(const Attacker* attacker);
    virtual bool CheckBlockCoverOnDamageByItem(HardItemController* controller);

    // Matches and hits.

    virtual void OnMatching(bool /*useEffect*/) {}
    virtual void OnDamageBy(const Attacker* attacker);
    virtual void OnDamageByItem(HardItemController* /*controller*/) {}
    // `attacker` is the special block that broke a neighbour.
    virtual void OnDamageByWindPress(const Attacker& attacker);
    virtual void OnSyncDamageBySpecialBlock(std::string_view /*attackerCode*/) {}
    virtual void OnDestroyBySpecialBlock() {}
    virtual void OnCompleteSpecialBlocksEffect() {}
    virtual void PlayBreakEffect() {}
    virtual void OnDamageComplete();
    // This block as the attacker of the hits it sets off now.
    virtual Attacker AsAttacker() const;
    // Swings back, flies onto the slot, calls back and returns to the pool.
    void MergeToSpecialBlock(TileSlot& targetSlot, std::function<void()> onComplete);

    // Goals.

    virtual void CollectGoal(bool isDisplayUpdateRightNow);
    // Flies a copy from the block's slot to the goal panel; call it before leaving the slot.
    virtual void MoveToGoalIcon();
    // The size at which a piece arrives: the panel's icons shrink as the goals grow in number.
    static float getGoalMoveScale();

    // Falling. A block without a dropper ignores all of it and is always at rest.

    BLOCK_DROP_STATE currentDropState() const {
        return dropper ? dropper->currentDropState : BLOCK_DROP_STATE::IDLE;
    }
    float dropSpeed() const { return dropper ? dropper->dropSpeed : 0; }
    float velocity() const { return dropper ? dropper->velocity : 0; }
    BLOCK_DROP_DIRECTION drop_direction() const {
        return dropper ? dropper->drop_direction() : BLOCK_DROP_DIRECTION::UNDER;
    }
    void ChangeDropState(BLOCK_DROP_STATE state);
    // Until DropReStart.
    void DropPause(const rt::Object* requester = nullptr);
    void DropPause(float duration);
    void DropReStart();

    // The three passes of a fixed step.
    void CheckBasicDirectionDropUpdate() {
        if (dropper && dropper->CanStartDrop()) dropper->CheckBasicDirectionDrop();
    }
    void CheckDiaDiretionDropOnUpdate() {
        if (dropper) dropper->CheckDiaDirectionDropOnUpdate();
    }
    void OnDropUpdate() {
        if (dropper) dropper->MoveDrop();
    }

    virtual void DoDropStartPerform();
    // Called at every step of the landing bounce. True ends the bounce.
    virtual bool DoDropEndPerform();
    virtual void OnDropArrive();

    // The picture. Without a sprite renderer the setters do nothing and the getters throw.

    virtual void SetIcon(std::string_view spriteName);
    virtual void ChangePreviewIcon(std::string_view /*targetCode*/) {}
    void ShowIcon();
    void HideIcon();
    rt::SpriteRenderer* GetIcon() const { return _icon; }
    const rt::Sprite& GetIconSprite() const;
    void ChangeLayer(std::string_view layerName, int order);
    // Back to the kind's own layer, not to the remembered one.
    void ChangePrevLayer();
    const std::string& GetCurrentLayer() const;
    int GetCurrentSortingOrder() const;

protected:
    void Awake() override;

    // MoveToGoalIcon for a kind that leaves the slot first. A kind that counts under a goal code
    // of its own flies a piece made from that code, to that code's icon. The piece is registered
    // with the result checker at once and sets off after `delay`; `pieceCode` names another piece.
    void MoveToGoalIconFrom(TileSlot& slot, std::string_view goalCode = {}, float delay = 0,
                            std::string_view pieceCode = {});

    const BlockSpec* specData = nullptr;
    TileSlot* _connectedSlot = nullptr;
    rt::SpriteRenderer* _icon = nullptr;
    BlockCover* _blockCover = nullptr;
    bool _wasBooTargeted = false;

private:
    const rt::SpriteRenderer& RequireIcon() const;

    unsigned timesReturned_ = 0;
};

}  // namespace lark
