#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/GameObject.h"
#include "runtime/core/Math.h"
#include "runtime/ui/Canvas.h"

namespace lark {

class TutorialCircleBlocker;

// A step's spotlight. `pos` is a screen position; `follow`, when set, gives it afresh every
// frame (a target's place, the screen's middle), so that it stays put across a resize.
struct TutorialBlockerInfo {
    bool showTargetCircle = false;
    bool blockingEnable = false;  // The dark part catches touches.
    rt::Vec2 pos;
    int scale = 1;
    std::function<rt::Vec2()> follow;
};

struct TutorialSpeakerInfo {
    std::string spriteName;
    std::string description;
    rt::Vec2 pos;
};

// Makes a copy of a look under the parent.
using TutorialTemplate = std::function<rt::GameObject&(rt::GameObject& parent)>;

// One step of a lobby tutorial, on its own object: a spotlight, canvases raised above it, fingers
// on targets, an action when it begins. The fingers and the spotlight follow their targets while
// the step is active.
class TutorialStepInfo final : public rt::Behaviour {
public:
    static constexpr int kDepthUntouched = -999;

    std::optional<TutorialBlockerInfo> blockInfo;
    std::optional<TutorialSpeakerInfo> speakerInfo;
    std::vector<rt::Canvas*> showingObjects;
    std::vector<rt::Ref<rt::GameObject>> createdObjects;
    TutorialTemplate prefFinger;
    rt::Vec3 fingerPos;  // Screen pixels from the target.
    std::vector<rt::Ref<rt::GameObject>> fingerTargets;
    std::function<void()> onCustomAction;
    int TargetDepth = kDepthUntouched;

    void SetObjectsSortingOrder();
    void SetBlocker(TutorialCircleBlocker& goBlocker);
    void SetSpeaker();
    void ShowFingers();
    void SetTargetDepth();
    // Puts back the sorting the step changed.
    void EndStep();

private:
    void Update() override;
    void Place();

    TutorialCircleBlocker* blocker_ = nullptr;
    std::vector<std::pair<rt::Ref<rt::Canvas>, int>> raised_;
};

}  // namespace lark
