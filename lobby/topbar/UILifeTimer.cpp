/*
 * Keeps the top bar's lives display current by polling: InitLifeTimer starts one endless routine,
 * and each of its rounds calls Refresh, which reads LifeSystem anew and rewrites the texts and
 * icons. Nothing is remembered between rounds, so a regained life or the end of the unlimited time
 * shows up by itself at the next tick.
 */
#include "lobby/topbar/UILifeTimer.h"

#include "data/GlobalFunctions.h"
#include "data/player/LifeSystem.h"
#include "lobby/popups/LifePopups.h"
#include "runtime/ui/Text.h"
#include "services/analytics/AppEventManager.h"

namespace lark {
namespace {

constexpr float kTick = 0.05f;
constexpr int kFullLives = 5;

void Show(rt::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void UILifeTimer::InitLifeTimer() {
    // Without this cancel, a second call would leave two loops refreshing the same texts.
    timer_.Cancel();
    timer_ = StartRoutine(CoTimer());
}

rt::Routine UILifeTimer::CoTimer() {
    for (;;) {
        Refresh();
        co_await rt::WaitSeconds(kTick);
    }
}

void UILifeTimer::Refresh() {
    const LifeSystem& lives = *LifeSystem::Instance();
    const bool unlimited = lives.UnlimitedLifeTimeLeft() > 0;
    // Unlimited time outranks the count: with 5 lives and unlimited time left, the text shows that
    // time rather than FULL.
    const bool full = !unlimited && lives.CurrentLifeCount() >= kFullLives;
    if (textTime) {
        textTime->gameObject().SetActive(true);
        textTime->text = unlimited ? GlobalFunctions::GetTimeString(lives.UnlimitedLifeTimeLeft())
                         : full    ? "FULL"
                                   : GlobalFunctions::GetTimeString(lives.LifeRemainSec());
    }
    if (textLifeCount) {
        textLifeCount->gameObject().SetActive(!unlimited);
        textLifeCount->text = std::to_string(lives.CurrentLifeCount());
    }
    Show(unlimitedIcon.get(), unlimited);
    Show(addLifeButtonObject.get(), !unlimited && !full && lives.CurrentLifeCount() == 0);
}

void UILifeTimer::OnAddLifeButton() {
    // While a game can be started, a tap is neither logged nor answered.
    if (LifeSystem::Instance()->IsAbleToStartGame()) return;
    AppEventManager::AppEvent_BUTTON_CLICKED(Enum_AppEvent_ButtonType::Life);
    ShowLifePopup({});
}

}  // namespace lark
