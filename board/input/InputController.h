#pragma once

#include <vector>

#include "board/flow/IController.h"
#include "board/pieces/BlockRef.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/Event.h"
#include "runtime/core/Math.h"

namespace lark {

class FinaleController;
class HintController;
class ITutorialInput;
class TileSlot;

enum class INPUT_STATE { LOCK, DEFAULT, ITEM, FINALE, TUTORIAL };

// What began the turn under way: a swap, or an item used on the board.
enum class TURN_STARTER { SWAP, ITEM };

// Turns the pointer into swaps: a block is picked by a press, and swapped with a neighbour by a
// second tap or a drag towards it. A swap that matched nothing is undone.
class InputController final : public rt::Behaviour, public IController {
public:
    HintController* hintController = nullptr;      // Set by the scene.
    FinaleController* finaleController = nullptr;  // Set by the scene.
    // The level's tutorial while it runs; it sets and clears this itself. In the TUTORIAL state
    // only its touch targets take presses and drags, and a finished swap ends its step.
    ITutorialInput* tutorial = nullptr;
    INPUT_STATE CurrentState = INPUT_STATE::LOCK;
    TURN_STARTER turnStarter = TURN_STARTER::SWAP;
    // A release while an item is selected: the slot under the pointer, or null. The level's item
    // manager listens.
    rt::Event<TileSlot*> onHardItemInput;

    void LevelStart() override;
    void LevelFinish() override;

    void ChangeState(INPUT_STATE state);
    bool TouchEnable() const;
    // Puts the marked block back to its size.
    void HideTouchEffect();

    // The neighbour a drag at `degrees` (from the screen's up, clockwise) points to. Half-open
    // bands: up below 46 and above 315, right to 135, down to 225, left to 315.
    static Coordi GetTileByDegree(float degrees, Coordi from);
    // True unless `b` is one of `a`'s four orthogonal neighbours; the same slot is far.
    static bool IsFarTile(const TileSlot& a, const TileSlot& b);
    static bool IsSelectableTile(const TileSlot* slot);

    const std::vector<TileSlot*>& selection() const { return _downSelectedTiles; }
    Block* lastSelectedBlock() const { return _lastSelectedBlock.get(); }

private:
    void Update() override;

    void OnPress(rt::Vec2 screen);
    void OnRelease(rt::Vec2 screen);
    void OnDrag(rt::Vec2 screen);
    void HardItemInput(TileSlot* slot);
    static TileSlot* GetTileSlotFromRayCast(rt::Vec2 screen);
    bool CheckTutorialBlockSelect(const TileSlot& slot) const;
    void SaveDownSelectedTiles(TileSlot* slot);
    void ShowTouchEffect(TileSlot& slot);
    void CheckSelectedTiles(TileSlot* first, TileSlot* second);
    void SwapBlockData(TileSlot& first, TileSlot& second);
    void PlaySwapTween(TileSlot& first, TileSlot& second);
    // A swap has ended its move: an action step of the tutorial is done.
    void CompleteCurrentTutorial(Block& touched);
    void OnMatchingFail(const std::vector<TileSlot*>& slots);

    BlockRef _lastSelectedBlock;
    std::vector<TileSlot*> _downSelectedTiles;
    bool dragOpen_ = false;
};

}  // namespace lark
