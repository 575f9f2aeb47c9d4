#include <chrono>
#include <cstdlib>
#include <ctime>

#include "data/DataManager.h"
#include "data/player/LifeSystem.h"
#include "lobby/InitialPopUpSequenceController.h"
#include "lobby/popups/LifePopups.h"
#include "lobby/topbar/UILifeTimer.h"
#include "lobby/topbar/UITopUIGroupInfo.h"
#include "runtime/core/World.h"
#include "runtime/storage/Preferences.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Text.h"
#include "tests/lobby/LobbyTest.h"

namespace lark::test {
namespace {

using namespace std::chrono;

class TopBarTest : public LobbyTest {
protected:
    static UILifeTimer& Timer() { return *rt::World::Current().Find<UILifeTimer>(); }
    static UITopUIGroupInfo& Bar() { return *UITopUIGroupInfo::Find(); }
    void AwayFor(seconds away) {
        runtime().SetFocus(false);
        runtime().clock().SetUtcNow(runtime().clock().UtcNow() + away);
        runtime().SetFocus(true);
        RunFrames(4);
    }
};

TEST_F(TopBarTest, TheLifeTimerShowsTheNextLifeFullOrTheUnlimitedTime) {
    LaunchToLobby();
    CloseAllPopups();
    UILifeTimer& timer = Timer();
    EXPECT_EQ(timer.textTime->text, "FULL");
    EXPECT_EQ(timer.textLifeCount->text, "5");
    EXPECT_FALSE(timer.addLifeButtonObject->activeSelf());

    while (LifeSystem::Instance()->UseLife()) {
    }
    AwayFor(seconds(566));
    EXPECT_EQ(timer.textTime->text, "20:34");
    EXPECT_EQ(timer.textLifeCount->text, "0");
    EXPECT_TRUE(timer.addLifeButtonObject->activeSelf());
    EXPECT_FALSE(timer.unlimitedIcon->activeSelf());

    LifeSystem::Instance()->AddUnlimitedLife(7200);
    RunFrames(4);
    EXPECT_EQ(timer.textTime->text, "02:00:00");
    EXPECT_FALSE(timer.textLifeCount->gameObject().activeSelf());
    EXPECT_TRUE(timer.unlimitedIcon->activeSelf());
    EXPECT_FALSE(timer.addLifeButtonObject->activeSelf());
}

// The add-life button: the bonus lives while they are unclaimed, then the shop of lives.
TEST_F(TopBarTest, AtNoLivesThePlusButtonOffersLives) {
    LaunchToLobby();
    CloseAllPopups();
    Timer().OnAddLifeButton();
    EXPECT_EQ(Popup(), nullptr) << "nothing while the player has lives";
    while (LifeSystem::Instance()->UseLife()) {
    }
    RunFrames(4);
    Tap("AddLife");
    EXPECT_NE(PopupOf<BonusLifePopup>(), nullptr);
    CloseAllPopups();
    rt::Preferences::Current().SetInt(kBonusLifeKey, 1);
    Tap("AddLife");
    ASSERT_NE(PopupOf<BuyLifePopup>(), nullptr);
    // The bar rises above the popup with only its lives, coins and jewels, and comes back.
    RunSeconds(1);
    const auto* canvas = Bar().topObjects->GetInParents<rt::Canvas>();
    EXPECT_GT(canvas->sortingOrder, 100);
    EXPECT_FALSE(rt::World::Current().FindByName("Option"));
    CloseAllPopups();
    EXPECT_LT(canvas->sortingOrder, 100);
    EXPECT_TRUE(rt::World::Current().FindByName("Option"));
    EXPECT_TRUE(Bar().buttons.front()->interactable);
}

TEST_F(TopBarTest, TheDailyGiftComesOncePerCalendarDay) {
    setenv("TZ", "UTC", 1);
    tzset();
    LaunchToTitle();
    const auto at = [this](sys_seconds time) { runtime().clock().SetUtcNow(time); };
    at(sys_days(2025y / March / 1) + 23h + 59min);
    EXPECT_EQ(InitialPopUpSequenceController::Today(), "250301");
    EXPECT_TRUE(InitialPopUpSequenceController::CanDailyGift());
    EXPECT_FALSE(InitialPopUpSequenceController::CanDailyGift());
    at(sys_days(2025y / March / 2) + 1min);
    EXPECT_TRUE(InitialPopUpSequenceController::CanDailyGift());
    EXPECT_EQ(DataManager::StatisticInfo().lastDailyGiftDate, "250302");
    // The title has started the store: the starter pack is offered once a run.
    EXPECT_TRUE(InitialPopUpSequenceController::CanPopUpStartPackPopUp());
    EXPECT_TRUE(DataManager::StatisticInfo().didOpenStarterPackPopup);
    EXPECT_FALSE(InitialPopUpSequenceController::CanPopUpStartPackPopUp());
}

}  // namespace
}  // namespace lark::test
