/*
 * Checks in which order the state machine enters, leaves and clicks its states. Each state appends
 * a sign and its letter to one shared string, + for enter, - for exit and ! for a click.
 */
#include "framework/ui/UIFSM.h"

#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using namespace StateMachine;

class TracedState : public UIState {
public:
    TracedState(int id, char name, std::string& trace) : UIState(id), name_(name), trace_(trace) {}

    void OnEnter() override { trace_ += {'+', name_}; }
    void OnExit(Enum_TransitionState) override { trace_ += {'-', name_}; }
    void OnAction() override { trace_ += {'!', name_}; }

private:
    char name_;
    std::string& trace_;
};

class UIFSMTest : public RuntimeTest {
protected:
    void Add(int id, char name) {
        machine.AddState(std::make_shared<TracedState>(id, name, trace));
    }

    // Declared before the machine and so destroyed after it, which keeps the states' references to
    // the string valid.
    std::string trace;
    UIFSM machine;
};

TEST_F(UIFSMTest, ChangesLeaveAndEnterAndRememberThePreviousState) {
    Add(1, 'a');
    Add(2, 'b');
    machine.OnClickCurrentState();
    machine.ChangeState(1);
    EXPECT_FALSE(machine.CurrentState()->prevState);
    machine.Transition(2);
    EXPECT_EQ(machine.CurrentState()->prevState->StateID(), 1);
    // Changing to the current state leaves and enters it again. The unknown 9 only logs an error
    // and b stays current, as the click shows.
    machine.ChangeState(2);
    machine.ChangeState(9);
    machine.OnClickCurrentState();

    EXPECT_EQ(trace, "+a-a+b-b+b!b");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("[FSM] : 상태 [ID:9]이 존재 하지 않습니다. "));
}

TEST_F(UIFSMTest, AReplacedStateStaysCurrentButClicksReachItsReplacement) {
    Add(1, 'a');
    machine.ChangeState(1);
    Add(1, 'b');
    // The click goes to the state now stored under the ID, while the later exit still goes to the
    // one that was entered.
    machine.OnClickCurrentState();
    machine.ChangeState(1);
    EXPECT_EQ(trace, "+a!b-a+b");
}

}  // namespace
}  // namespace lark::test
