#pragma once

#include <vector>

#include "runtime/core/Behaviour.h"
#include "runtime/tween/Tween.h"

namespace lark {

class ThemeBackdrop;
class UIStageListController;
struct ThemeLook;

// A band fixed across the middle of the map. When a stage ball scrolls into it, the background
// cross-fades to the theme of the stage the player scrolls into; a stage not yet reached shows its
// blurred background instead.
class ThemeTurningPoint final : public rt::Behaviour {
public:
    static constexpr const char* kStageBallTag = "StageBall";

    // Under the other two: what the background was, held opaque while the new one fades in, and
    // switched off once it has.
    rt::Ref<ThemeBackdrop> hideTargetBG;
    rt::Ref<ThemeBackdrop> showTargetBG;
    rt::Ref<ThemeBackdrop> blurImage;
    rt::Ref<UIStageListController> stageScroller;
    float changeDuration = 1.5f;

    // An object has come into the band.
    void OnTriggerEnter(const rt::GameObject* other);
    void HideBG(const ThemeLook& look);
    void ShowBG(int themeIndex);
    void CheckLockStageAndBlur(int stageNum, int themeIndex);

private:
    void Update() override;

    std::vector<int> inside_;  // The stages whose balls lay in the band last frame.
    float lastOffset_ = 0;
    rt::Tween showFade_;
};

}  // namespace lark
