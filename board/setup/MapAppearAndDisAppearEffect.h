#pragma once

#include <functional>
#include <vector>

#include "framework/events/EventDispatcher.h"
#include "runtime/core/GameObject.h"

namespace lark {

class TileSlot;

// Instead of the slide: grows the slots into view in a wave from the top left corner, and shrinks
// them away from the bottom right one. Dispatches COMPLETE when the last slot is done.
class MapAppearAndDisAppearEffect final : public EventDispatcher {
public:
    rt::Ref<rt::GameObject> waterEffect;  // Hidden when the board leaves.

    void LevelStart();
    // Also blocks the back key.
    void LevelFinish();

    // Groups the slots, holes apart, by their squared distance from `standardSlot`. The groups last
    // until a Show or Hide completes.
    void CollectTargetSlotsByDistance(const TileSlot& standardSlot);
    // A hundredth of a second per group, which is less than the wave takes.
    float Duration() const;
    void Show();
    void Hide();

private:
    struct Group {
        int key;
        std::vector<TileSlot*> slots;
    };
    // Starts one slot's part in the wave, which calls `onDone` at its end.
    using SlotAnimation = void (MapAppearAndDisAppearEffect::*)(TileSlot& slot, float delay,
                                                                std::function<void()> onDone);

    void RunWave(SlotAnimation animate);
    void Grow(TileSlot& slot, float delay, std::function<void()> onDone);
    void Shrink(TileSlot& slot, float delay, std::function<void()> onDone);

    std::vector<Group> dicTargetSlots_;
};

}  // namespace lark
