#pragma once

#include <functional>

#include "runtime/core/GameObject.h"

namespace lark {

class TileSlot;

// The root of the board: every slot, spawner and block hangs under it. It waits off-screen to the
// left, slides in when the level starts and leaves to the right.
class BlockBoard final : public rt::Behaviour {
public:
    // World x.
    static constexpr float kParkedX = -17;
    static constexpr float kPlayX = -4;
    static constexpr float kGoneX = 11;

    static BlockBoard* Instance() { return instance_; }

    void MoveOnLevelStart(std::function<void()> onMoveComplete = {});
    void MoveOnLevelEnd(std::function<void()> onMoveComplete = {});

    void addTile(TileSlot& tile);

private:
    void Awake() override;
    void SlideTo(float x, std::function<void()> onMoveComplete);

    static inline rt::Ref<BlockBoard> instance_;
};

}  // namespace lark
