/*
 * Runs three lobby notices: the change of stage theme, the end of the levels and the daily gift.
 * The first two set their start position when created; the stage notice then stays in place and
 * closes on a timer, while the level notice slides in. The gift popup just swaps one panel for
 * another.
 */
#include "lobby/popups/LobbyAlerts.h"

#include "framework/popup/PopupManager.h"
#include "lobby/map/StageTheme.h"
#include "runtime/render/Screen.h"
#include "runtime/time/Timer.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace lark {
namespace {

constexpr float kDropSeconds = 0.5f;

// A stage without theme data leaves the picture and the name as they were.
void ShowTheme(int stage, ThemeBackdrop* backdrop, rt::Text* name) {
    const StageThemeData* theme =
        StageThemeDB::GetThemeData(ThemeManager::GetThemeIndexByStageNum(stage));
    if (!theme) return;
    if (backdrop) backdrop->Show(theme->BGLobby);
    if (name) name->text = theme->ThemeName;
}

}  // namespace

void PopUpNewStage::PopupCreated() {
    DefaultPopup::PopupCreated();
    // The in animation is empty, so nothing would move the popup later: it has to start at its
    // resting place.
    startPos = {};
    gameObject().localPosition = startPos;
}

void PopUpNewStage::SetData(int prevStage, int newStage) {
    ShowTheme(prevStage, prevThemeBG.get(), prevThemeName.get());
    ShowTheme(newStage, newThemeBG.get(), newThemeName.get());
    // Bound to the popup, so that a popup closed early by the back key leaves no timer behind.
    rt::After(this, kShownSeconds, [this] {
        // If another popup is the active one when the time is up, the timer does nothing.
        if (PopupManager::Instance()->GetActivePopup() == this) Close();
    });
}

void PopUpMaxLevelAlert::PopupCreated() {
    DefaultPopup::PopupCreated();
    const auto* canvas = gameObject().GetInParents<rt::Canvas>();
    // Screen pixels become canvas units: 1920 pixels at a scale of 2 give 960, and so a start 1440
    // above the middle. Without a canvas the scale counts as 1.
    const float height = rt::Screen::Current().size().y / (canvas ? canvas->scaleFactor() : 1);
    startPos = {0, 1.5f * height, 0};  // Above the screen, whence it drops in.
    gameObject().localPosition = startPos;
}

void PopUpMaxLevelAlert::PlayPopupInAnimation() {
    gameObject().localPosition = startPos;
    // The colliders are enabled after the half-second drop, not at its start.
    rt::Sequence(this)
        .Append(rt::tween::LocalMove(gameObject(), {}, kDropSeconds).SetEase(rt::Ease::OutExpo))
        .AppendCallback([this] { EnableColliders(); });
}

void PopUpMaxLevelAlert::Play() {
    // Set before Close, so that code run by the closing can already tell Play from a plain close.
    // OnEnable clears it for the next showing.
    IsPlay = true;
    Close();
}

void PopUpDailyGift::Awake() {
    if (RewardResultPanel) RewardResultPanel->SetActive(false);
}

void PopUpDailyGift::OnClickClaim() {
    if (Container) Container->SetActive(false);
    if (RewardResultPanel) RewardResultPanel->SetActive(true);
}

}  // namespace lark
