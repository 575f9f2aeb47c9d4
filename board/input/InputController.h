#pragma once

#include <vector>

#include "board/flow/IController.h"
#include "runtime/core/Behaviour.h"

namespace lark {

class HintController;
class TileSlot;

enum class INPUT_STATE { LOCK, DEFAULT, ITEM, FINALE, TUTORIAL };

// Stand-in: swaps by a drag and undoes a swap that matched nothing. It has no selection by taps, no
// selection mark, and nothing for items, the finale or tutorials.
class InputController final : public rt::Behaviour, public IController {
public:
    HintController* hintController = nullptr;  // Set by the scene.
    INPUT_STATE CurrentState = INPUT_STATE::LOCK;

    void LevelStart() override;
    void LevelFinish() override;

    void ChangeState(INPUT_STATE state) { CurrentState = state; }
    bool TouchEnable() const;

    // Moves the block of `first` to `second` as the player would. False, and nothing happens, while
    // a turn runs, and unless the slots are neighbours whose blocks can both move.
    bool Swap(TileSlot& first, TileSlot& second);

private:
    void Update() override;

    void OnMatchingFail(const std::vector<TileSlot*>& slots);

    TileSlot* pressedSlot_ = nullptr;
};

}  // namespace lark
