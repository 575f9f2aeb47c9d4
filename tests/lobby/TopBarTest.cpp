/*
 * Checks the top bar's life timer and add-life button, and the rules by which the daily gift and
 * the starter pack are offered on entry. Time does not pass by waiting: the tests set the
 * runtime's clock, then either let the game regain focus and redraw or ask the rule directly. The
 * game's data is shared static state, so a check that records its own answer changes what the next
 * one returns.
 */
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
    // The clock moves while the game is out of focus, as when a player leaves and returns. The
    // frames at the end let the bar's texts catch up.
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

    // UseLife returns false once no life is left, so the loop empties the lives however many there
    // were.
    while (LifeSystem::Instance()->UseLife()) {
    }
    AwayFor(seconds(566));
    // A life takes 30 minutes: 1800 - 566 = 1234 seconds, which is 20:34.
    EXPECT_EQ(timer.textTime->text, "20:34");
    EXPECT_EQ(timer.textLifeCount->text, "0");
    EXPECT_TRUE(timer.addLifeButtonObject->activeSelf());
    EXPECT_FALSE(timer.unlimitedIcon->activeSelf());

    // Unlimited time takes precedence over the empty lives: the count and the add-life button give
    // way to the icon, although no life has come back.
    LifeSystem::Instance()->AddUnlimitedLife(7200);
    RunFrames(4);
    EXPECT_EQ(timer.textTime->text, "02:00:00");
    EXPECT_FALSE(timer.textLifeCount->gameObject().activeSelf());
    EXPECT_TRUE(timer.unlimitedIcon->activeSelf());
    EXPECT_FALSE(timer.addLifeButtonObject->activeSelf());
}

// One life short of full counts down the whole 30 minutes, to the second, and then reads FULL; the
// add-life button waits for the last life to go, and the unlimited time ends at exactly zero.
TEST_F(TopBarTest, TheLifeTimerAtItsBoundaries) {
    LaunchToLobby();
    CloseAllPopups();
    UILifeTimer& timer = Timer();
    // On a whole second, so that the frames below do not carry the calendar into the next.
    runtime().clock().SetUtcNow(floor<seconds>(runtime().clock().UtcNow()));
    ASSERT_TRUE(LifeSystem::Instance()->UseLife());
    RunFrames(4);
    EXPECT_EQ(timer.textTime->text, "30:00");
    EXPECT_EQ(timer.textLifeCount->text, "4");
    EXPECT_FALSE(timer.addLifeButtonObject->activeSelf());
    // 1799 of the 1800 seconds leave 00:01 and still four lives; the single second that follows
    // brings the fifth.
    AwayFor(seconds(1799));
    EXPECT_EQ(timer.textTime->text, "00:01");
    EXPECT_EQ(timer.textLifeCount->text, "4");
    AwayFor(seconds(1));
    EXPECT_EQ(timer.textTime->text, "FULL");
    EXPECT_EQ(timer.textLifeCount->text, "5");

    for (int i = 0; i < 4; ++i) ASSERT_TRUE(LifeSystem::Instance()->UseLife());
    RunFrames(4);
    EXPECT_EQ(timer.textLifeCount->text, "1");
    EXPECT_FALSE(timer.addLifeButtonObject->activeSelf()) << "one life left";
    ASSERT_TRUE(LifeSystem::Instance()->UseLife());
    RunFrames(4);
    EXPECT_TRUE(timer.addLifeButtonObject->activeSelf()) << "none left";

    LifeSystem::Instance()->AddUnlimitedLife(3600);
    RunFrames(4);
    EXPECT_EQ(timer.textTime->text, "01:00:00");
    AwayFor(seconds(1));
    // Below one hour the text drops the hours instead of showing 00:59:59. With the 3599 seconds
    // below, exactly the 3600 added have passed.
    EXPECT_EQ(timer.textTime->text, "59:59");
    EXPECT_TRUE(timer.unlimitedIcon->activeSelf());
    AwayFor(seconds(3599));
    EXPECT_FALSE(timer.unlimitedIcon->activeSelf());
    EXPECT_TRUE(timer.textLifeCount->gameObject().activeSelf());
}

// The add-life button: the bonus lives while they are unclaimed, then the shop of lives.
TEST_F(TopBarTest, AtNoLivesThePlusButtonOffersLives) {
    LaunchToLobby();
    CloseAllPopups();
    // Called directly, because the button is hidden while the player has lives and could not be
    // tapped.
    Timer().OnAddLifeButton();
    EXPECT_EQ(Popup(), nullptr) << "nothing while the player has lives";
    while (LifeSystem::Instance()->UseLife()) {
    }
    RunFrames(4);
    Tap("AddLife");
    EXPECT_NE(PopupOf<BonusLifePopup>(), nullptr);
    CloseAllPopups();
    // Marks the bonus lives as claimed, so the same button now leads to the shop of lives.
    rt::Preferences::Current().SetInt(kBonusLifeKey, 1);
    Tap("AddLife");
    ASSERT_NE(PopupOf<BuyLifePopup>(), nullptr);
    // The bar rises above the popup with only its lives, coins and jewels, and comes back.
    RunSeconds(1);
    const auto* canvas = Bar().topObjects->GetInParents<rt::Canvas>();
    // 100 is the dividing line: the bar's canvas sorts above it while the popup is open and has to
    // drop below it again on closing.
    EXPECT_GT(canvas->sortingOrder, 100);
    EXPECT_FALSE(rt::World::Current().FindByName("Option"));
    CloseAllPopups();
    EXPECT_LT(canvas->sortingOrder, 100);
    EXPECT_TRUE(rt::World::Current().FindByName("Option"));
    EXPECT_TRUE(Bar().buttons.front()->interactable);
}

TEST_F(TopBarTest, TheDailyGiftComesOncePerCalendarDay) {
    // The gift goes by the local calendar day, so the time zone is pinned; in another zone the
    // times below could fall on other dates.
    setenv("TZ", "UTC", 1);
    tzset();
    LaunchToTitle();
    const auto at = [this](sys_seconds time) { runtime().clock().SetUtcNow(time); };
    at(sys_days(2025y / March / 1) + 23h + 59min);
    EXPECT_EQ(InitialPopUpSequenceController::Today(), "250301");
    EXPECT_TRUE(InitialPopUpSequenceController::CanDailyGift());
    // Asking is not free of effects: a true answer stores the day in lastDailyGiftDate, so the
    // second call on the same day is refused.
    EXPECT_FALSE(InitialPopUpSequenceController::CanDailyGift());
    at(sys_days(2025y / March / 2) - 1s);  // The last second of the day.
    EXPECT_FALSE(InitialPopUpSequenceController::CanDailyGift());
    at(sys_days(2025y / March / 2));  // Its first.
    EXPECT_EQ(InitialPopUpSequenceController::Today(), "250302");
    EXPECT_TRUE(InitialPopUpSequenceController::CanDailyGift());
    EXPECT_EQ(DataManager::StatisticInfo().lastDailyGiftDate, "250302");
    at(sys_days(2025y / March / 3) - 1s);
    EXPECT_FALSE(InitialPopUpSequenceController::CanDailyGift());
    // The title has started the store: the starter pack is offered once a run.
    EXPECT_TRUE(InitialPopUpSequenceController::CanPopUpStartPackPopUp());
    EXPECT_TRUE(DataManager::StatisticInfo().didOpenStarterPackPopup);
    EXPECT_FALSE(InitialPopUpSequenceController::CanPopUpStartPackPopUp());
}

TEST_F(TopBarTest, TheEntryOffersTheStarterPackOnlyToAPlayerWhoNeverPaid) {
    LaunchToTitle();
    const struct {
        int isPaymentUser, boughtStartPack;
        bool offered;
    } cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {1, 1, false}};
    for (const auto& [payer, bought, offered] : cases) {
        SCOPED_TRACE(testing::Message() << "payer " << payer << ", bought " << bought);
        UserStatisticInfo& statistics = DataManager::StatisticInfo();
        statistics.isPaymentUser = payer;
        statistics.boughtStartPack = bought;
        // An offer sets this flag and would block the cases after it, so it is reset for each one.
        // A refusal has to leave it unset.
        statistics.didOpenStarterPackPopup = false;
        EXPECT_EQ(InitialPopUpSequenceController::CanPopUpStartPackPopUp(), offered);
        EXPECT_EQ(statistics.didOpenStarterPackPopup, offered);
    }
}

}  // namespace
}  // namespace lark::test
