/*
 * Runs the three covers that lie on a block: how each takes a hit, what it shows and how it frees
 * its block. Hits of different kinds meet in one private method per cover, which ignores a cover
 * that is already spent. Removal goes through TakeOff(), while effects run on and finish in
 * callbacks later. Since covers and blocks are pooled, those callbacks hold a slot or a BlockRef,
 * and the last step of each cover holds the turn until the freed block has been checked for a
 * match.
 */
#include "blocks/obstacles/Covers.h"

#include "blocks/effects/BlockIconChanger.h"
#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "blocks/obstacles/ObstacleRules.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockRef.h"
#include "board/result/ScoreController.h"
#include "data/DefineValues.h"
#include "data/tables/BlockSpec.h"
#include "runtime/time/Timer.h"

namespace lark {
namespace {

using obstacle::PlaySound;

constexpr float kBubblePopSeconds = 1;
constexpr const char* kLastAcrylicTrigger = "Acrylic1";

TileSlot* SlotOf(const Block* block) {
    return block ? block->getConnectedSlot() : nullptr;
}

// Takes the cover off its block, unless it has left it already.
void TakeOff(BlockCover& cover) {
    Block* block = cover.GetConnectedBlock();
    // The block may wear another cover by now, and the comparison keeps that one from being
    // removed in its place.
    if (block && block->GetBlockCover() == &cover) block->DestroyBlockCover();
}

// Does nothing for a null effect or one without an Effector, so callers can pass on whatever
// PlaceEffect() gave them.
void Play(rt::GameObject* effect, std::string_view trigger) {
    if (auto* effector = effect ? effect->Get<Effector>() : nullptr) effector->Play(trigger);
}

}  // namespace

// Acrylic.

void BlockAcrylic::SetIcon(std::string_view /*spriteName*/) {
    WithHitPoints::SetIcon(obstacle::IconName(*this, hp_));
}

void BlockAcrylic::OnMatchingAround() {
    Damage();
}

void BlockAcrylic::OnDamageBy(const Attacker* /*attacker*/) {
    Damage();
}

void BlockAcrylic::OnDamageByItem(HardItemController* /*controller*/) {
    OnDamageBy(nullptr);
}

// With 2 hit points, the first hit plays "Acrylic2" and redraws the pane for 1; the second plays
// "Acrylic1", counts the goal and takes the pane off at once, with the effect still running. The
// effect's callback therefore works on the slot and not on the pane.
void BlockAcrylic::Damage() {
    if (hp_ <= 0) return;
    --hp_;
    const bool isLast = hp_ == 0;
    PlaySound(isLast ? DefineValues::SFX_ACRYLIC_1 : DefineValues::SFX_ACRYLIC_2);
    if (TileSlot* slot = SlotOf(_connectedBlock)) {
        // The freed block is checked for a match when the pane has shattered.
        if (isLast) obstacle::HoldTheTurn(*slot);
        EffectFactory::Instance()->PlayEffect("FX_Acrylic",
                                              isLast ? kLastAcrylicTrigger : "Acrylic2",
                                              slot->gameObject(), {}, [slot, isLast] {
                                                  if (!isLast) return;
                                                  // The check comes before the release, so that a
                                                  // match it starts begins while the turn is still
                                                  // held.
                                                  slot->ComboCheck();
                                                  obstacle::ReleaseTheTurn(*slot);
                                              });
    }
    if (!isLast) {
        SetIcon(code());
        return;
    }
    IngameDataStorage::Instance()->CollectGoal(GetSpecData().goal_code, true);
    TakeOff(*this);
}

// Bubble.

void BlockBubble::ShowFromPool() {
    _isDamagePlaying = false;
    BlockCover::ShowFromPool();
}

// The effect is still set here only if Pop() has not moved it out. Clearing the field lets the
// bubble's next use place an effect of its own.
void BlockBubble::OnReturnToPool() {
    // Its block went without it popping.
    if (dropEffector) EffectFactory::Instance()->ReturnEffect(std::exchange(dropEffector, nullptr));
    BlockCover::OnReturnToPool();
}

// The effect is placed at the first fall or pop and then kept, with the bubble's own icon hidden
// behind it. The block's look is copied again on each call, since it may have changed in between.
// _connectedBlock must be set, which the callers check.
rt::GameObject& BlockBubble::DropEffect() {
    if (!dropEffector) {
        dropEffector =
            EffectFactory::Instance()->PlaceEffect("FX_Bubble", _connectedBlock->gameObject());
        if (!dropEffector) return gameObject();  // Without the effect the bubble shows itself.
        HideIcon();
    }
    if (auto* copier = dropEffector->Get<BlockIconChanger>()) copier->SetIcon(*_connectedBlock);
    return *dropEffector;
}

void BlockBubble::DoDropStartPerform() {
    if (_connectedBlock) Play(&DropEffect(), "BubbleDrop");
}

// False tells the caller that no landing was played, because the bubble is popping or has no
// block.
bool BlockBubble::DoDropEndPerform() {
    if (_isDamagePlaying || !_connectedBlock) return false;
    Play(&DropEffect(), "BubbleDropEnd");
    return true;
}

void BlockBubble::OnMatching(bool /*useEffect*/) {
    Pop();
}

void BlockBubble::OnDamageBy(const Attacker* /*attacker*/) {
    Pop();
}

void BlockBubble::OnDamageByItem(HardItemController* /*controller*/) {
    OnDamageBy(nullptr);
}

// Spread over time: now both icons are hidden and the turn is held; on the next frame the effect
// plays and Go() removes the cover; one second after that the block's icon returns and the effect
// is given back.
void BlockBubble::Pop() {
    if (_isDamagePlaying || !_connectedBlock) return;
    PlaySound(DefineValues::SFX_BUBBLE);
    DropEffect();
    // Set before anything is delayed, so a second hit in the same frame finds the bubble already
    // popping.
    _isDamagePlaying = true;
    _connectedBlock->HideIcon();
    HideIcon();

    // The later steps keep their own links: by then this bubble may be another one.
    rt::GameObject* effect = std::exchange(dropEffector, nullptr);
    if (effect) effect->SetActive(false);
    obstacle::HoldTheTurn(*this);
    rt::OnNextFrame(this,
                    [this, self = BlockRef(*this), block = BlockRef(*_connectedBlock), effect] {
                        if (effect) {
                            effect->SetActive(true);
                            Play(effect, "BubblePop_A");
                        }
                        rt::After(this, kBubblePopSeconds, [block, effect] {
                            if (Block* freed = block.get()) freed->ShowIcon();
                            if (!effect) return;
                            if (auto* effector = effect->Get<Effector>())
                                effector->RemoveListener();
                            EffectFactory::Instance()->ReturnEffect(effect);
                        });
                        // Go() puts its own hold on the slot before the bubble's hold is released,
                        // so the turn cannot end between the two. The release runs even if the
                        // bubble has gone.
                        if (self.get()) Go();
                        obstacle::ReleaseTheTurn(*this);
                    });
}

void BlockBubble::Go() {
    TileSlot* slot = SlotOf(_connectedBlock);
    if (slot) slot->LockByTime(kGoneSeconds);
    // Copied, not referenced, because it is used after TakeOff() has let the bubble go.
    const std::string goalCode = GetSpecData().goal_code;
    TakeOff(*this);
    IngameDataStorage::Instance()->CollectGoal(goalCode, true);
    if (slot) obstacle::AfterHoldingTheTurn(*slot, kGoneSeconds, [slot] { slot->ComboCheck(); });
}

// Rope.

void BlockRope::ShowFromPool() {
    // A rope from the pool still has the hit points its last use left, so they are set before the
    // base class shows it.
    hp_ = 4;
    WithHitPoints::ShowFromPool();
}

void BlockRope::SetIcon(std::string_view /*spriteName*/) {
    WithHitPoints::SetIcon(obstacle::IconName(*this, hp_));
}

void BlockRope::OnMatching(bool /*useEffect*/) {
    Damage();
}

void BlockRope::OnDamageBy(const Attacker* /*attacker*/) {
    Damage();
}

void BlockRope::OnDamageByItem(HardItemController* /*controller*/) {
    OnDamageBy(nullptr);
}

void BlockRope::Damage() {
    if (hp_ <= 0) return;
    // Must run before the loss, since it reads hp_ to choose the sound and the trigger: a fresh
    // rope plays "Tick4" and its last cut "Tick1".
    PlayCutEffect();
    --hp_;
    if (hp_ == 0) {
        Go();
    } else {
        SetIcon(code());
    }
    PlaySound(DefineValues::SFX_ROPE);
}

void BlockRope::PlayCutEffect() {
    const int before = hp_;
    PlaySound(before == 4 ? DefineValues::SFX_ROPE_4 : DefineValues::SFX_ROPE_3_1);
    Block* block = _connectedBlock;
    TileSlot* slot = SlotOf(block);
    if (!slot) return;

    rt::GameObject* effect = EffectFactory::Instance()->PlaceEffect("FX_Tick", slot->gameObject());
    if (effect) {
        effect->localScale = rt::Vec3::All(1);
        if (auto* copier = effect->Get<BlockIconChanger>()) copier->SetIcon(*block);
    }
    const bool isLast = before == 1;
    // On the last cut the effect stands in for both rope and block, until the finishing step shows
    // the block again after kCutSeconds.
    if (isLast) {
        HideIcon();
        block->HideIcon();
    }
    Play(effect, "Tick" + std::to_string(before));

    auto finish = [rope = BlockRef(*this), freed = BlockRef(*block), effect, isLast] {
        EffectFactory::Instance()->ReturnEffect(effect);
        Block* covered = freed.get();
        if (covered) covered->ShowIcon();
        if (!isLast) return;
        if (auto* cover = dynamic_cast<BlockCover*>(rope.get())) TakeOff(*cover);
        // The slot is asked for again through the block: the lock lasts 0.7 s and this runs after
        // 0.8 s, so the block may have moved on.
        if (TileSlot* at = SlotOf(covered)) at->ComboCheck();
    };
    // Only the last cut ends in a match check, so only that one has to hold the turn.
    if (isLast) {
        obstacle::AfterHoldingTheTurn(*slot, kCutSeconds, std::move(finish));
    } else {
        rt::After(slot, kCutSeconds, std::move(finish));
    }
}

void BlockRope::Go() {
    // Block and slot are read first, because TakeOff() parts the rope from its block and the later
    // steps need both.
    Block* block = _connectedBlock;
    TileSlot* slot = SlotOf(block);
    if (slot) slot->LockByTime(kLockSeconds);
    ScoreController::Instance()->AddEachScore(GameDefine::ROPE_SCORE);
    IngameDataStorage::Instance()->CollectGoal(GetSpecData().goal_code, true);
    TakeOff(*this);
    // Held as long as its slot is locked. A pause without an end would keep it there for good.
    if (block) block->DropPause(kLockSeconds);
    if (slot) slot->ComboCheck();
}

}  // namespace lark
