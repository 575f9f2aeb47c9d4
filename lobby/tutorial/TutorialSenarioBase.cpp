/*
 * Runs a scenario's steps in one routine: each is prepared, switched on, set up, held until
 * IsAbleToMoveNext turns true, then undone.
 */
#include "lobby/tutorial/TutorialSenarioBase.h"

#include "lobby/tutorial/TutorialCircleBlocker.h"
#include "lobby/tutorial/TutorialStepInfo.h"

namespace lark {

void TutorialSenarioBase::Awake() {
    OrmsbyBehaviour::Awake();
    dicModifiedObjects.clear();
    tutorialStepList.clear();
}

// The callback is dropped here; a scenario that needs it stores it before calling this.
void TutorialSenarioBase::StartTutorial(TutorialCircleBlocker& blocker, std::function<void()>) {
    circleBlocker = &blocker;
    StartRoutine(CoTutorialStep());
}

rt::Routine TutorialSenarioBase::CoTutorialStep() {
    const int count = static_cast<int>(tutorialStepList.size());
    for (int i = 0; i < count; ++i) {
        // Cleared before PrepareStep, which may set it again so that the step ends without waiting
        // a frame.
        IsAbleToMoveNext = false;
        currentStep_ = i;
        TutorialStepInfo& step = *tutorialStepList[i];
        PrepareStep(step, i);
        step.gameObject().SetActive(true);
        step.SetObjectsSortingOrder();
        step.SetBlocker(*circleBlocker);
        step.SetSpeaker();
        step.ShowFingers();
        step.SetTargetDepth();
        if (step.onCustomAction) step.onCustomAction();
        while (!IsAbleToMoveNext) co_await rt::WaitFrame();
        step.EndStep();
        step.gameObject().SetActive(false);
    }
    currentStep_ = -1;
    EndTutorial();
}

}  // namespace lark
