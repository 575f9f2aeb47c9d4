/*
 * Builds the five steps of the first-slot tutorial and gives each what it needs as it begins.
 * Awake adds the steps in order; the base routine then calls PrepareStep, which looks up tagged
 * objects and fills in finger targets and the spotlight's follow function. A tap on the start
 * button reports to the manager, while a last step without a usable button lets itself end.
 * StartTutorial and EndTutorial frame the run with analytics events, a server message at the start
 * and the caller's callback at the end.
 */
#include "lobby/tutorial/Tutorial_FirstSlot.h"

#include "data/DefineValues.h"
#include "lobby/tutorial/TutorialFinger.h"
#include "lobby/tutorial/TutorialManager.h"
#include "lobby/tutorial/TutorialObjectTag.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/core/World.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Layout.h"
#include "services/analytics/AppEventManager.h"

namespace lark {
namespace {

std::vector<rt::Ref<rt::GameObject>> Refs(const std::vector<rt::GameObject*>& objects) {
    return {objects.begin(), objects.end()};
}

std::vector<rt::Ref<rt::GameObject>> Targets(TutorialTarget target) {
    return Refs(TutorialObjectTag::FindTargets(Enum_TutorialCode::FirstSlot, target));
}

}  // namespace

void Tutorial_FirstSlot::Awake() {
    // The base call empties the step list, so it has to come before the first AddStep.
    TutorialSenarioBase::Awake();
    prefStartButtonFinger = MakeFinger;

    TutorialStepInfo& step1 = AddStep("Step1", true);
    step1.blockInfo = TutorialBlockerInfo{.showTargetCircle = true, .blockingEnable = false};
    AddStep("Step2", false);
    // One must exist on the screen; nothing is attached to it.
    if (!rt::World::Current().FindAll<TutorialObjectTag>().empty()) {
        Log("The screen's tutorial objects are there");
    }
    TutorialStepInfo& step3 = AddStep("Step3", false);
    // The step takes a copy: changing prefStartButtonFinger after Awake does not reach it.
    step3.prefFinger = prefStartButtonFinger;
    TutorialStepInfo& step4 = AddStep("Step4", false);
    step4.onCustomAction = [] {
        AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("07. Second Cutscene Started");
    };
    TutorialStepInfo& step5 = AddStep("Step5", false);
    step5.blockInfo = TutorialBlockerInfo{.showTargetCircle = true, .blockingEnable = true};
    // Goes to the canvas of each finger target. This step has no prefFinger, so its targets are
    // raised but get no finger.
    step5.TargetDepth = kStartButtonDepth;
    step5.onCustomAction = [this] {
        if (showStartButtonArrow) showStartButtonArrow(true);
        AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("08. Second Cutscene Ended");
    };
}

TutorialStepInfo& Tutorial_FirstSlot::AddStep(const char* name, bool active) {
    rt::GameObject& object = rt::ui::AddRect(gameObject(), name, {});
    object.Get<rt::RectTransform>()->Stretch();
    auto& step = object.Add<TutorialStepInfo>();
    object.SetActive(active);
    // The order of the AddStep calls is the order of play, and gives the index that PrepareStep
    // switches on.
    tutorialStepList.push_back(&step);
    return step;
}

rt::Vec2 Tutorial_FirstSlot::FirstSpotPosition() {
    const rt::Screen& screen = rt::Screen::Current();
    const rt::Vec2 middle{static_cast<float>(screen.width() / 2),
                          static_cast<float>(screen.height() / 2)};
    // On a 1920 by 1080 screen with a scale factor of 1, the middle (960, 540) gives (932, 370).
    return middle + kFirstSpotOffset * DefineValues::CanvasScaleFactor;
}

// The scene's objects come and go (the select window opens at the third step), so each step looks
// for its targets as it begins, unless they were given.
void Tutorial_FirstSlot::PrepareStep(TutorialStepInfo& step, int index) {
    switch (index) {
        case 0: {
            const std::vector<rt::Ref<rt::GameObject>> slots = Targets(TutorialTarget::Slot);
            const rt::Ref<rt::GameObject> slot = slots.empty() ? nullptr : slots.front();
            // Captured by value, because the function runs long after this call has returned. The
            // slot is tested each time, so without one the spotlight falls back to
            // FirstSpotPosition.
            step.blockInfo->follow = [slot] {
                return slot ? rt::UiScreenPosition(*slot) : FirstSpotPosition();
            };
            break;
        }
        case 1:
            // Only reported: the step still waits for its move-on call.
            if (rt::World::Current().FindAll<TutorialObjectTag>().empty()) {
                LogError("No object of the screen is tagged for the tutorial");
            }
            break;
        case 2:
            if (step3Targets.empty()) step3Targets = Targets(TutorialTarget::SelectConfirm);
            step.fingerTargets = step3Targets;
            // Scaled with the canvas: at a factor of 0.5 the finger stands 150 pixels from its
            // target, not 300.
            step.fingerPos = kStartButtonFingerOffset * DefineValues::CanvasScaleFactor;
            break;
        case 4: {
            // Index 4 is the fifth step, though its targets are kept in step4Targets.
            if (step4Targets.empty()) step4Targets = Targets(TutorialTarget::StartButton);
            step.fingerTargets = step4Targets;
            const rt::Ref<rt::GameObject> button =
                step4Targets.empty() ? nullptr : step4Targets.front();
            if (!button) {
                LogError("No start button for the tutorial's last step: it ends at once");
                // The routine cleared the flag before calling PrepareStep, so this value lasts.
                // The rest of the step's set-up, its custom action included, still runs before the
                // step ends.
                IsAbleToMoveNext = true;
                break;
            }
            // Remembers the button's latest place, so the spotlight stays there if the button goes
            // away; mutable lets the function update its own copy.
            step.blockInfo->follow = [button, last = rt::Vec2{}]() mutable {
                if (button) last = rt::UiScreenPosition(*button);
                return last;
            };
            ListenToStartButton(*button);
            break;
        }
        default:
            break;
    }
}

// The last step ends on the start button: a tap that reaches it through the spotlight.
void Tutorial_FirstSlot::ListenToStartButton(rt::GameObject& button) {
    const auto moveOn = [] {
        // Looked up at the tap, not when the listener is added; with no manager the tap moves
        // nothing on.
        if (TutorialManager* manager = TutorialManager::Instance()) {
            manager->MoveNextStep(Enum_TutorialCode::FirstSlot);
        }
    };
    // A Button comes first; a TapArea is used only on an object without one.
    if (auto* tap = button.Get<rt::Button>()) {
        tap->onClick.Add({this, moveOn});
    } else if (auto* area = button.Get<rt::TapArea>()) {
        area->onTap.Add({this, [moveOn](const rt::PointerEvent&) { moveOn(); }});
    } else {
        LogError("The start button {0} takes no tap: the tutorial's last step ends at once",
                 button.name);
        IsAbleToMoveNext = true;
    }
}

void Tutorial_FirstSlot::StartTutorial(TutorialCircleBlocker& blocker, std::function<void()> onEnd) {
    Log("The first-slot tutorial starts");
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("06. Lobby Tutorial Started");
    // The server hears of it at its start, and again at its end.
    NetworkMessageFunctions::Net_TutorialFinish(static_cast<int>(code));
    // Kept here because the base ignores its callback, and set before the routine starts, since
    // EndTutorial reads it.
    onTutorialEnd = std::move(onEnd);
    TutorialSenarioBase::StartTutorial(blocker, nullptr);
}

void Tutorial_FirstSlot::EndTutorial() {
    // Hides the arrow that the last step's action showed, before the caller's callback runs.
    if (showStartButtonArrow) showStartButtonArrow(false);
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("09. Lobby Tutorial Ended");
    if (onTutorialEnd) onTutorialEnd();
}

// Upside down: the hand points down at the button below it.
rt::GameObject& Tutorial_FirstSlot::MakeFinger(rt::GameObject& parent) {
    return SpawnTutorialFinger(parent, 180);
}

}  // namespace lark
