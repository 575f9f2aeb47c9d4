#pragma once

#include <vector>

#include "framework/core/Singleton.h"

namespace lark {

// Makes the device's back key close whatever was shown last, or else open the options. An action
// whose target is destroyed drops out of the list; a popup still waiting to be shown is passed
// over.
class BackButtonHandler final : public Singleton<BackButtonHandler> {
public:
    using Action = rt::Delegate<>;

    // Unblocks the key, which does nothing until this has been called once.
    void StartBackButtonEvent();
    bool IsBackButtonBlocking() const { return blockButton_; }
    void BlockBackButton(bool bSet) { blockButton_ = bSet; }

    // An action that is listed already keeps its place.
    void RegisterEvent(Action dele);
    // Removes the last action of the same target, whatever it does.
    void RemoveEvent(const Action& dele);
    void RemoveEventPop();
    void RemoveAllEvents();

    // Runs and removes the actions, last first, including those registered meanwhile.
    void ExecuteAll();

    // What the key does in a level with nothing to close: the level's pause, which opens the
    // options only while the board waits for the player. Without one it opens them at once.
    Action pauseInLevel;

private:
    rt::Routine CoWatchKey();
    std::vector<Action>& LiveActions();

    std::vector<Action> actions_;
    bool blockButton_ = true;
    bool isInitialized_ = false;
};

}  // namespace lark
