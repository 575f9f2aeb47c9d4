/*
 * Carries out what blocks and covers have in common: life in the pool, links to slot and cover,
 * hits, falling and the picture. SetData must come before ShowFromPool, which reads the spec
 * stored there. OnReturnToPool undoes the links to slot and cover, so the object can serve again
 * as another piece. Whether a block may match or fall depends on both its spec and its cover, and
 * the falling itself is left to the dropper, which may be null.
 */
#include "board/pieces/Block.h"

#include "blocks/ObstacleInterfaces.h"
#include "board/model/Icon.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockCover.h"
#include "board/pieces/BlockFactory.h"
#include "runtime/core/Error.h"
#include "runtime/tween/Tween.h"

namespace lark {

const std::string& Block::code() const {
    return specData->code;
}

bool Block::IsMatchingBlock() const {
    return specData->ISMatchingBlock && (!_blockCover || _blockCover->IsMatchingBlock());
}

bool Block::IsDropEnableBlock() const {
    return specData->IsDropEnable && (!_blockCover || _blockCover->IsDropEnableBlock());
}

// Ignores the cover: a falling kind under a cover that holds it gives true here and false from
// IsDropEnableBlock.
bool Block::IsDropEnableFromSpecData() const {
    return specData->IsDropEnable;
}

bool Block::CanBoomerangTarget() const {
    return specData->CanBoomerangTarget;
}

// The pause has no end time, so clearing the flag is what lets the block fall again.
void Block::SetWasBooTargeted(bool value) {
    _wasBooTargeted = value;
    if (value) {
        DropPause();
    } else {
        DropReStart();
    }
}

void Block::Awake() {
    InitOnAwake();
}

void Block::InitOnAwake() {
    _icon = gameObject().Get<rt::SpriteRenderer>();
}

// Keeps the spec's address, not a copy, so the spec must outlive its use here. A reused object
// that already has a dropper keeps it and gets no second one.
void Block::SetData(const BlockSpec& kind) {
    specData = &kind;
    viewCode = kind.code;
    if (!kind.IsDropEnable || dropper) return;
    dropper = gameObject().Get<BlockDropper>();
    if (!dropper) dropper = &gameObject().Add<BlockDropper>();
}

void Block::ShowFromPool() {
    IsReturnedPool = false;
    gameObject().SetActive(true);
    ChangeDropState(BLOCK_DROP_STATE::IDLE);
    SetIcon(code());
    ShowIcon();
}

void Block::OnReturnToPool() {
    currentState = BLOCK_STATE::IDLE;
    ChangeLayer("Block", 0);
    IsReturnedPool = true;
    _wasBooTargeted = false;
    // The object may come back as another piece; a changed count tells the holder of an old
    // pointer that its piece is gone.
    ++timesReturned_;
    gameObject().localScale = rt::Vec3::All(1);
    LeaveSlot();
    if (dropper) dropper->OnReturnToPool();
    col = row = -1;
    DestroyBlockCover();
}

void Block::ConnectSlot(TileSlot& slot) {
    _connectedSlot = &slot;
    col = slot.col();
    row = slot.row();
    gameObject().name = slot.gameObject().name;
}

// If this block still points at a slot that now holds another block, the slot keeps that block and
// only this block's pointer is cleared.
void Block::LeaveSlot() {
    if (_connectedSlot && _connectedSlot->getBlock() == this) _connectedSlot->disconnectBlock();
    _connectedSlot = nullptr;
}

void Block::AddBlockCover(BlockCover& blockCover) {
    _blockCover = &blockCover;
    blockCover.gameObject().SetParent(&gameObject());
    blockCover.gameObject().localPosition = {};
    // The cover has to know its block before SetIcon, since its picture may depend on it.
    blockCover.ConnectedParentBlock(*this);
    blockCover.SetIcon(blockCover.code());  // Some covers look different on some blocks.
}

void Block::DestroyBlockCover() {
    if (!_blockCover) return;
    // At the level's end the factory may have taken the cover back first.
    if (!_blockCover->IsReturnedPool) BlockFactory::Instance()->ReturnBlock(*_blockCover);
    _blockCover = nullptr;
}

// A direct cover is hit here, while one hit from around only shields the block. No cover, or one
// of neither kind, gives false and leaves the match to the block.
bool Block::CheckBlockCoverOnMatching() {
    if (auto* cover = dynamic_cast<IMatchingDirectObs*>(_blockCover)) {
        cover->OnMatching(true);
        return true;
    }
    // This kind takes its hit with the neighbours of the match.
    return dynamic_cast<IMatchingAroundObs*>(_blockCover) != nullptr;
}

bool Block::CheckBlockCoverOnDamage(const Attacker* attacker) {
    if (!_blockCover) return false;
    _blockCover->OnDamageBy(attacker);
    return true;
}

bool Block::CheckBlockCoverOnDamageByItem(HardItemController* controller) {
    if (!_blockCover) return false;
    _blockCover->OnDamageByItem(controller);
    return true;
}

void Block::OnDamageBy(const Attacker*) {
    if (_connectedSlot) currentState = BLOCK_STATE::ON_DAMAGE;
}

void Block::OnDamageByWindPress(const Attacker& attacker) {
    if (_blockCover) _blockCover->OnDamageByWindPress(attacker);
}

// Take the record before the block returns to the pool, for afterwards its origin would be {-1,
// -1}. The id stays 0, so IsSameShot never matches it to a special.
Attacker Block::AsAttacker() const {
    return {.kind = ATTACKER_KIND::BLOCK, .colour = Matching_Code(), .origin = {col, row}};
}

void Block::OnDamageComplete() {
    BlockFactory::Instance()->ReturnBlock(*this);
}

// Both positions are read once, at the start. Going from x = 2 to x = 5, the block backs off to
// 1.7 in 0.1 seconds, then flies to 5 in 0.3.
void Block::MergeToSpecialBlock(TileSlot& targetSlot, std::function<void()> onComplete) {
    constexpr float kBackSwing = 0.3f;
    const rt::Vec3 from = gameObject().position();
    const rt::Vec3 to = targetSlot.gameObject().position();
    rt::Sequence(this)
        .Append(rt::tween::Move(gameObject(), from - (to - from).Normalized() * kBackSwing, 0.1f))
        .Append(rt::tween::Move(gameObject(), to, 0.3f))
        .OnComplete([this, onComplete = std::move(onComplete)] {
            // The callback runs before the return, which resets the block and gives up its cover.
            if (onComplete) onComplete();
            BlockFactory::Instance()->ReturnBlock(*this);
        });
}

void Block::ChangeDropState(BLOCK_DROP_STATE state) {
    if (dropper) dropper->ChangeDropState(state);
}

void Block::DropPause(const rt::Object*) {
    // A block whose cover forbids falling isn't paused. DropReStart makes no such check, so it
    // works even if a cover has come on since the pause.
    if (IsDropEnableBlock()) ChangeDropState(BLOCK_DROP_STATE::PAUSE);
}

void Block::DropPause(float duration) {
    if (dropper && IsDropEnableBlock()) dropper->DropPause(duration);
}

void Block::DropReStart() {
    if (dropper) dropper->DropRestart();
}

void Block::DoDropStartPerform() {
    if (_blockCover) _blockCover->DoDropStartPerform();
}

bool Block::DoDropEndPerform() {
    if (_connectedSlot) _connectedSlot->ComboCheck();
    // Without a cover this gives false, so here only a cover can cut the bounce short.
    return _blockCover && _blockCover->DoDropEndPerform();
}

void Block::OnDropArrive() {
    if (_connectedSlot) _connectedSlot->ComboCheck();
    if (_blockCover) _blockCover->OnDropArrive();
}

void Block::SetIcon(std::string_view spriteName) {
    icon::SetSprite(_icon, *specData, spriteName);
}

void Block::ShowIcon() {
    icon::SetVisible(_icon, true);
}

void Block::HideIcon() {
    icon::SetVisible(_icon, false);
}

void Block::ChangeLayer(std::string_view layerName, int order) {
    icon::ChangeLayer(_icon, layerName, order, prevLayerName, prevOrderInLayer);
}

void Block::ChangePrevLayer() {
    ChangeLayer(specData->default_layer_name, specData->default_order_in_layer);
}

const rt::Sprite& Block::GetIconSprite() const {
    return RequireIcon().sprite;
}

const std::string& Block::GetCurrentLayer() const {
    return RequireIcon().sortingLayer;
}

int Block::GetCurrentSortingOrder() const {
    return RequireIcon().sortingOrder;
}

const rt::SpriteRenderer& Block::RequireIcon() const {
    // viewCode is the block's own string, so the message can be built even before SetData, when
    // code() would follow a null spec.
    if (!_icon) throw rt::Error("The block " + viewCode + " has no picture");
    return *_icon;
}

}  // namespace lark
