#pragma once

#include <map>
#include <memory>

#include "runtime/core/Event.h"

namespace lark::StateMachine {

// How a state is being left. The machine itself always says Exit.
enum class Enum_TransitionState { MoveToPrev = -1, Exit = 0 };

// One mode of a screen element.
class UIState : public rt::Object {
public:
    explicit UIState(int stateID) : stateId_(stateID) {}

    int StateID() const { return stateId_; }

    virtual void OnEnter() = 0;
    virtual void OnExit(Enum_TransitionState /*exitState*/) {}
    virtual void OnAction() {}

    rt::Ref<UIState> prevState;
    rt::Delegate<> onCloseByButton;

private:
    int stateId_;
};

// The modes of a screen element by id, one of which is current.
class UIFSM {
public:
    // Replaces a state of the same id; if that one is current, it stays so until the next change.
    void AddState(std::shared_ptr<UIState> newState);

    // An unknown id is an error line. Changing to the current state leaves and enters it.
    void ChangeState(int stateID);
    void Transition(int nextStateID) { ChangeState(nextStateID); }

    void OnClickCurrentState();

    UIState* CurrentState() const { return current_.get(); }
    void SetCurrentState(std::shared_ptr<UIState> state) { current_ = std::move(state); }

private:
    std::shared_ptr<UIState> Find(int stateID) const;

    std::map<int, std::shared_ptr<UIState>> states_;
    std::shared_ptr<UIState> current_;
    std::shared_ptr<UIState> previous_;  // Keeps a replaced state for its successor's prevState.
};

}  // namespace lark::StateMachine
