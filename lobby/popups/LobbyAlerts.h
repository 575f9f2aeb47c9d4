#pragma once

#include "framework/popup/DefaultPopup.h"

namespace rt {
class Image;
class Text;
}  // namespace rt

namespace lark {

class ThemeBackdrop;

// Shows the theme of the stage left behind and of the one reached, and closes itself after 3.5 s.
class PopUpNewStage final : public DefaultPopup {
public:
    static constexpr float kShownSeconds = 3.5f;

    rt::Ref<ThemeBackdrop> prevThemeBG;
    rt::Ref<rt::Text> prevThemeName;
    rt::Ref<ThemeBackdrop> newThemeBG;
    rt::Ref<rt::Text> newThemeName;

    void PopupCreated() override;
    void PlayPopupInAnimation() override {}
    rt::Sequence PlayPopupOutAnimation() override { return rt::Sequence(this); }

    void SetData(int prevStage, int newStage);
};

// Every stored level is cleared; Play leads to the extra level.
class PopUpMaxLevelAlert final : public DefaultPopup {
public:
    bool IsPlay = false;

    void PopupCreated() override;
    void PlayPopupInAnimation() override;
    void Play();

private:
    void OnEnable() override { IsPlay = false; }
};

// The gift of the day. Claiming it shows the result panel; the gift itself is nothing yet.
class PopUpDailyGift final : public DefaultPopup {
public:
    rt::Ref<rt::GameObject> RewardResultPanel;
    rt::Ref<rt::GameObject> Container;

    void OnClickClaim();

private:
    void Awake() override;
};

}  // namespace lark
