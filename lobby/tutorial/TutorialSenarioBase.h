#pragma once

#include <functional>
#include <map>
#include <vector>

#include "data/player/UserInfoContainer.h"
#include "framework/core/OrmsbyBehaviour.h"
#include "runtime/time/Routine.h"

namespace lark {

class TutorialCircleBlocker;
class TutorialStepInfo;

// What the manager asks of a scenario.
class ITutorialSenario {
public:
    virtual void StartTutorial(TutorialCircleBlocker& blocker, std::function<void()> onTutorialEnd) = 0;
    virtual void EndTutorial() = 0;
    virtual bool CheckAvailibility() = 0;

protected:
    ~ITutorialSenario() = default;
};

// Not filled by anything: kept for the objects a scenario would lift.
struct SortingInfo {
    std::string layerName;
    int order = 0;
};

// A scenario: its steps, in order, each shown until the game says that the player did what it
// asked (IsAbleToMoveNext). The flag is one bool, so two calls in a frame move on by one step.
class TutorialSenarioBase : public OrmsbyBehaviour, public ITutorialSenario {
public:
    Enum_TutorialCode code = Enum_TutorialCode::None;
    bool IsAbleToMoveNext = false;

    void StartTutorial(TutorialCircleBlocker& blocker, std::function<void()> onTutorialEnd) override;
    void MoveNext() { IsAbleToMoveNext = true; }
    // The step under way, or -1.
    int CurrentStep() const { return currentStep_; }
    const std::vector<TutorialStepInfo*>& Steps() const { return tutorialStepList; }

protected:
    void Awake() override;
    // Just before step `index` begins: a scenario finds its targets here.
    virtual void PrepareStep(TutorialStepInfo& /*step*/, int /*index*/) {}

    std::map<const rt::GameObject*, SortingInfo> dicModifiedObjects;
    TutorialCircleBlocker* circleBlocker = nullptr;
    std::vector<TutorialStepInfo*> tutorialStepList;

private:
    rt::Routine CoTutorialStep();

    int currentStep_ = -1;
};

}  // namespace lark
