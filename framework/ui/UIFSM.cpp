/*
 * Keeps states by id and moves between them, the old one exiting before the new one enters. The
 * lookup comes first, so an unknown id leaves the current state untouched.
 */
#include "framework/ui/UIFSM.h"

#include <utility>

#include "runtime/core/Log.h"

namespace lark::StateMachine {

void UIFSM::AddState(std::shared_ptr<UIState> newState) {
    const int stateID = newState->StateID();
    states_[stateID] = std::move(newState);
}

void UIFSM::ChangeState(int stateID) {
    const std::shared_ptr<UIState> next = Find(stateID);
    if (!next) {
        rt::LogError("[FSM] : 상태 [ID:{0}]이 존재 하지 않습니다. ", stateID);
        return;
    }
    // The local copy keeps the leaving state alive even if its OnExit replaces current_.
    if (const auto leaving = current_) leaving->OnExit(Enum_TransitionState::Exit);
    previous_ = std::exchange(current_, next);
    next->prevState = previous_.get();
    next->OnEnter();
}

void UIFSM::OnClickCurrentState() {
    if (!current_) return;
    // Looked up by id, so a click reaches the replacement if the current state was replaced.
    if (const auto state = Find(current_->StateID())) state->OnAction();
}

std::shared_ptr<UIState> UIFSM::Find(int stateID) const {
    const auto found = states_.find(stateID);
    return found != states_.end() ? found->second : nullptr;
}

}  // namespace lark::StateMachine
