#pragma once

#include <functional>

namespace lark {

class TileSlot;

// The level's tutorial as the board sees it. The board knows nothing else of it: the tutorial
// installs itself (InputController::tutorial, GameManager::tutorialGate) and both live as long as
// the level scene.
class ITutorialInput {
public:
    // In the TUTORIAL input state only these slots may be picked or swapped to.
    virtual bool CheckTouchEnableTile(const TileSlot& slot) const = 0;
    // The step shown ends with the swap it shows.
    virtual bool IsActionStep() const = 0;
    // Ends the step shown; with `waitWhileDrop` the next one waits for the turn to end.
    virtual void CompleteCurrentTutorial(bool waitWhileDrop) = 0;
    virtual bool IsWaitWhileDrop() const = 0;
    // The turn of a finished action step is over (the board settled, or the swap went back).
    virtual void DropCompleteAndCheckNextTutorial() = 0;

protected:
    ~ITutorialInput() = default;
};

// Asked once the level's first turn has ended. It runs `onClose` (the level-start match scan,
// which opens the board's input) and may then hold the level in a tutorial.
class ITutorialGate {
public:
    virtual void CheckTutorial(const std::function<void()>& onClose) = 0;

protected:
    ~ITutorialGate() = default;
};

}  // namespace lark
