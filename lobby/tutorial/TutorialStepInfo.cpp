/*
 * Carries out one tutorial step: it raises canvases, aims the spotlight, makes the fingers and
 * puts the sorting orders back at the end. Each order it changes is first noted in raised_, which
 * EndStep plays back. Place moves the spotlight and the fingers, during set-up and then at each
 * Update.
 */
#include "lobby/tutorial/TutorialStepInfo.h"

#include "data/DefineValues.h"
#include "lobby/tutorial/TutorialCircleBlocker.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Layout.h"

namespace lark {

void TutorialStepInfo::SetObjectsSortingOrder() {
    for (rt::Canvas* canvas : showingObjects) {
        if (!canvas) continue;
        raised_.emplace_back(canvas, canvas->sortingOrder);
        canvas->sortingOrder += DefineValues::TutorialSortingOrderPlus;
    }
}

void TutorialStepInfo::SetBlocker(TutorialCircleBlocker& goBlocker) {
    // Dropped first, so that a step without a spotlight leaves the shared blocker alone in Place.
    blocker_ = nullptr;
    if (!blockInfo || !blockInfo->showTargetCircle) {
        goBlocker.gameObject().SetActive(false);
        return;
    }
    blocker_ = &goBlocker;
    goBlocker.gameObject().SetActive(true);
    goBlocker.blockingEnable = blockInfo->blockingEnable;
    const auto scale = static_cast<float>(blockInfo->scale);
    goBlocker.gameObject().localScale = {scale, scale, scale};
    Place();
}

void TutorialStepInfo::SetSpeaker() {
    if (speakerInfo) rt::LogError("아직 준비 안됨");
}

void TutorialStepInfo::ShowFingers() {
    if (fingerTargets.empty() || !prefFinger) return;
    // One finger for each target, even a null one, because Place pairs the two lists by index.
    for (std::size_t i = 0; i < fingerTargets.size(); ++i) {
        createdObjects.emplace_back(&prefFinger(gameObject()));
    }
    Place();
}

void TutorialStepInfo::SetTargetDepth() {
    if (TargetDepth == kDepthUntouched) return;
    for (const rt::Ref<rt::GameObject>& target : fingerTargets) {
        rt::Canvas* canvas = target ? target->Get<rt::Canvas>() : nullptr;
        if (!canvas) continue;
        // Noted before the change: with a TargetDepth of 31, a canvas at 5 is noted as 5, set to
        // 31 and put back to 5 by EndStep.
        raised_.emplace_back(canvas, canvas->sortingOrder);
        canvas->sortingOrder = TargetDepth;
    }
}

void TutorialStepInfo::EndStep() {
    // Backwards, so that a canvas changed twice ends where it began.
    for (auto it = raised_.rbegin(); it != raised_.rend(); ++it) {
        if (rt::Canvas* canvas = it->first.get()) canvas->sortingOrder = it->second;
    }
    raised_.clear();
    blocker_ = nullptr;
}

void TutorialStepInfo::Update() {
    Place();
}

void TutorialStepInfo::Place() {
    if (blocker_) {
        // blockInfo needs no test here, since SetBlocker sets blocker_ only when it holds a value.
        if (blockInfo->follow) blockInfo->pos = blockInfo->follow();
        blocker_->center = blockInfo->pos;
    }
    const rt::Vec2 offset = fingerPos.xy();
    for (std::size_t i = 0; i < createdObjects.size() && i < fingerTargets.size(); ++i) {
        rt::GameObject* finger = createdObjects[i].get();
        const rt::GameObject* target = fingerTargets[i].get();
        if (finger && target) rt::SetUiScreenPosition(*finger, rt::UiScreenPosition(*target) + offset);
    }
}

}  // namespace lark
