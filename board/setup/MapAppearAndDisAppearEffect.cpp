/*
 * Turns the level's slots into a wave of scale tweens. CollectTargetSlotsByDistance sorts them
 * into dicTargetSlots_, RunWave starts Grow or Shrink on each with a delay taken from its group's
 * key, and a shared counter finds the last one to end. That one empties the groups and dispatches
 * COMPLETE. Grouping must therefore come before Show or Hide, as it does in LevelStart and
 * LevelFinish.
 */
#include "board/setup/MapAppearAndDisAppearEffect.h"

#include <algorithm>
#include <memory>

#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockCover.h"
#include "framework/ui/BackButtonHandler.h"
#include "runtime/input/Collider.h"
#include "runtime/tween/Tween.h"

namespace lark {
namespace {

constexpr float kDelayPerKey = 0.01f;
constexpr float kScaleSeconds = 0.2f;

using Objects = std::vector<rt::Ref<rt::GameObject>>;

// The slot's block and that block's cover, as far as they exist.
Objects PiecesOf(const TileSlot& slot) {
    Objects pieces;
    if (Block* block = slot.getBlock()) pieces.emplace_back(&block->gameObject());
    if (BlockCover* cover = slot.GetBlockCover()) pieces.emplace_back(&cover->gameObject());
    return pieces;
}

// Returns the slot's tween.
rt::Tween ScaleTo(float scale, TileSlot& slot, const Objects& pieces) {
    // The pieces' tweens start with the slot's and last as long, so the end of the returned one
    // stands for them all.
    for (const auto& piece : pieces) rt::tween::Scale(*piece, scale, kScaleSeconds);
    return rt::tween::Scale(slot.gameObject(), scale, kScaleSeconds);
}

void SetTouchable(TileSlot& slot, bool touchable) {
    if (auto* collider = slot.gameObject().Get<rt::Collider>()) collider->SetEnabled(touchable);
}

void ActivateAtNoSize(rt::GameObject& object) {
    object.SetActive(true);
    object.localScale = {};
}

}  // namespace

void MapAppearAndDisAppearEffect::LevelStart() {
    CollectTargetSlotsByDistance(
        *MapDataManager::Instance()->getTileSlot(0, GameDefine::CURRENT_MAX_ROW));
    Show();
}

void MapAppearAndDisAppearEffect::LevelFinish() {
    CollectTargetSlotsByDistance(
        *MapDataManager::Instance()->getTileSlot(GameDefine::CURRENT_MAX_COL, 0));
    Hide();
    BackButtonHandler::Instance()->BlockBackButton(true);
}

void MapAppearAndDisAppearEffect::CollectTargetSlotsByDistance(const TileSlot& standardSlot) {
    for (TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
        if (slot->IsHole()) continue;
        const int cols = slot->col() - standardSlot.col();
        const int rows = slot->row() - standardSlot.row();
        // A slot 3 columns and 4 rows away gets 9 + 16 = 25 and starts after 0.25 s; a direct
        // neighbour gets 1 and starts after 0.01 s.
        const int key = cols * cols + rows * rows;
        // Groups stand in the order in which their keys first turn up, not by distance. That does
        // no harm, because the delay comes from the key.
        auto group = std::ranges::find(dicTargetSlots_, key, &Group::key);
        if (group == dicTargetSlots_.end()) group = dicTargetSlots_.insert(group, {key});
        group->slots.push_back(slot);
    }
}

float MapAppearAndDisAppearEffect::Duration() const {
    // Counts groups, not the largest key: keys 0, 1 and 4 give 0.03 s, though the last slot starts
    // at 0.04 s and then needs another 0.2 s.
    return static_cast<float>(dicTargetSlots_.size()) * kDelayPerKey;
}

void MapAppearAndDisAppearEffect::Show() {
    RunWave(&MapAppearAndDisAppearEffect::Grow);
}

void MapAppearAndDisAppearEffect::Hide() {
    RunWave(&MapAppearAndDisAppearEffect::Shrink);
    if (waterEffect) waterEffect->SetActive(false);
}

void MapAppearAndDisAppearEffect::RunWave(SlotAnimation animate) {
    // On the heap, because the callbacks that count it down outlive this call.
    const auto unfinished = std::make_shared<int>(0);
    const auto onSlotDone = [this, unfinished] {
        if (--*unfinished > 0) return;
        // Cleared before the dispatch, so that a listener can group slots for the next wave
        // without losing them here.
        dicTargetSlots_.clear();
        DispatchEvent(COMPLETE);
    };
    // No callback may run inside this loop: the count could reach zero early, and clear() would
    // empty the vector being walked.
    for (const auto& [key, slots] : dicTargetSlots_) {
        for (TileSlot* slot : slots) {
            ++*unfinished;
            (this->*animate)(*slot, static_cast<float>(key) * kDelayPerKey, onSlotDone);
        }
    }
}

void MapAppearAndDisAppearEffect::Grow(TileSlot& slot, float delay, std::function<void()> onDone) {
    // Touch stays off through the delay and the growth, and returns when this slot is at full
    // size, not when the whole wave ends.
    SetTouchable(slot, false);
    ActivateAtNoSize(slot.gameObject());
    const Objects pieces = PiecesOf(slot);
    for (const auto& piece : pieces) ActivateAtNoSize(*piece);

    rt::After(this, delay, [this, &slot, pieces, onDone = std::move(onDone)] {
        ScaleTo(1, slot, pieces)
            .SetOwner(this)
            .OnComplete([&slot] { SetTouchable(slot, true); })
            .OnComplete(onDone);
    });
}

void MapAppearAndDisAppearEffect::Shrink(TileSlot& slot, float delay,
                                         std::function<void()> onDone) {
    slot.gameObject().SetActive(true);
    // The pieces are looked up when the delay is over, so what the slot holds by then is what
    // shrinks. Grow takes them beforehand, as it has to bring them to no size at once.
    rt::After(this, delay, [this, &slot, onDone = std::move(onDone)] {
        ScaleTo(0, slot, PiecesOf(slot))
            .SetOwner(this)
            .OnComplete([&slot] { slot.gameObject().SetActive(false); })
            .OnComplete(onDone);
    });
}

}  // namespace lark
