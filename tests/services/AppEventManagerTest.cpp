/*
 * Checks which analytics events go out, with which parameters and under which conditions. A table
 * pairs each ordinary sender with the exact event it must produce; one test runs it with the
 * switch on, another with it off. Fakes stand in for the analytics and social SDKs, and the
 * fixture fills in the player data that the senders read. The conditions for sending, which are
 * the switch, the first run and the social SDK being started, each have a test that takes one
 * away. The rounding of seconds is tested on its own, without a runtime.
 */
#include "services/analytics/AppEventManager.h"

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/GameDefine.h"
#include "runtime/storage/Preferences.h"
#include "services/ads/GoogleMobileAdsManager.h"
#include "services/store/IAPModule.h"
#include "tests/support/FakeAnalytics.h"
#include "tests/support/FakeSocialSdk.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using platform::AnalyticsEvent;
using platform::EventParameter;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Button = Enum_AppEvent_ButtonType;
using Step = IAP_PURCHASE_STEP;

// A store's purchase as the shops hand it to the attribution event.
class Purchase final : public IAPModule::IAPSuccessResult {
public:
    std::string GetReceipt() const override { return "receipt"; }
    std::string GetIsoCurrencyCode() const override { return "EUR"; }
    double GetLocalizedPrice() const override { return 4.99; }
    std::string GetProductID() const override { return "lkp_special_499"; }
    std::string GetTransactionID() const override { return "order-1"; }
};

// A first run, the switch on, the social SDK started, and a player who has an account, paid twice,
// failed the current level three times and has four lives.
class AppEventManagerTest : public RuntimeTest {
protected:
    // The account and the device get different ids, so an event that carries the wrong one fails.
    // The first session event is expected to use the device's, the purchase events the account's.
    AppEventManagerTest() {
        social.initialized = true;
        device.uniqueId = "device-9";
        device.description.language = "Korean";
        // Loads the data first; the values the tests depend on are then set on top of it.
        DataManager::Instance()->InitAllData();
        DataManager::MyInfo().vl_uid = "account-7";
        DataManager::MyInfo().current_game_level = 12;
        DataManager::StatisticInfo().purchase.totlaPurchaseCount = 2;
        DataManager::StatisticInfo().current_level_fail_count = 3;
        DataManager::UserInfo().lifeData->life_count = 4;
        // The switch is static and outlives a test, so it is set again here after the test that
        // turns it off.
        AppEventManager::IsAppEventUseOn = true;
    }

    // Filters by SDK, since the fake keeps the events of all SDKs in one list. The result is a
    // copy, in the order sent.
    std::vector<AnalyticsEvent> Events(std::string_view sdk = AppEventManager::kSdkName) const {
        std::vector<AnalyticsEvent> events;
        for (const FakeAnalytics::Sent& sent : analytics.sent) {
            if (sent.sdk == sdk) events.push_back(sent.event);
        }
        return events;
    }
    std::vector<std::string> Steps() const {
        std::vector<std::string> steps;
        for (const AnalyticsEvent& event : Events()) {
            // Expects a text as the first parameter: std::get throws if it holds a number, and at
            // throws if there are no parameters.
            steps.push_back(std::get<std::string>(event.parameters.at(0).value));
        }
        return steps;
    }

    FakeAnalytics analytics;
    FakeSocialSdk social;
};

// Two overloads keep text and number apart, as the parameter's value does: 7 and "7" are not
// equal. A receipt id, for example, is expected as the number 7 when there is one and as the text
// "N/A" for -1.
EventParameter P(std::string name, std::string value) {
    return {std::move(name), std::move(value)};
}
EventParameter P(std::string name, std::int64_t value) {
    return {std::move(name), value};
}

// One row of the table: a label for the failure message, the call to make, and the event it must
// lead to. The third part of an event is a value to be summed; just the first session time has one
// here, 15.0.
struct SenderCase {
    const char* what;
    std::function<void()> send;
    AnalyticsEvent event;
};

// The lambdas capture nothing and read the player data when called, so one static table serves
// several tests, provided the fixture has set up its values before the call. Parameters are
// compared in order. A step without a text loses its STEP parameter altogether instead of sending
// a blank one. OBJECT_CHANGE turns episode 10003 into 3 and leaves 2 alone, while OBJ_INSTALLED
// sends 10011 unchanged. LEVEL_STARTED reports 5 lives for a player who has 4.
const std::vector<SenderCase>& Senders() {
    using M = AppEventManager;
    static const std::vector<SenderCase> cases = {
        {"age popup funnel",
         [] { M::AppEvent_PP_POPUP_FUNNEL_M_1("01. Popup Opend"); },
         {"PP_POPUP_FUNNEL_M_1",
          {P("STEP", "01. Popup Opend"), P("DEVICE_PLATFORM", "android"),
           P("DEVICE_LANGUAGE", "Korean")}}},
        {"advert started",
         [] {
             // Both enums are sent as the names of their values, so renaming a value changes what
             // the analytics receive.
             M::AppEvent_REWARD_AD_WATCHING_STARTED(Enum_AD_Step::AD_Not_Ready,
                                                    Enum_AD_Type::move3_Popup);
         },
         {"REWARD_AD_WATCHING_STARTED",
          {P("STEP", "AD_Not_Ready"), P("ACCESSED_BY", "move3_Popup"),
           P("DEVICE_PLATFORM", "android")}}},
        {"advert completed",
         [] { M::AppEvent_REWARD_AD_WATCHING_COMPLETED(Enum_AD_Type::x2_Coin); },
         {"REWARD_AD_WATCHING_COMPLETED",
          {P("ACCESSED_BY", "x2_Coin"), P("DEVICE_PLATFORM", "android")}}},
        {"purchase request",
         [] { M::AppEvent_PURCHASE_STEP("lkp_jewel_1", Step::IAP_REQUEST, -1, ""); },
         {"PURCHASE_STEP",
          {P("PLAYER_UID", "account-7"), P("STEP", "1 - 0: IAP_REQUEST"), P("RECEIPT_ID", "N/A"),
           P("PRODUCT_ID_INTERNAL", "lkp_jewel_1"), P("RESTORE_ERROR", "N/A")}}},
        {"purchase failure with a receipt and an error",
         [] { M::AppEvent_PURCHASE_STEP("lkp_jewel_1", Step::IAP_FAIL, 7, "gone"); },
         {"PURCHASE_STEP",
          {P("PLAYER_UID", "account-7"), P("STEP", "1 - 2: IAP_FAILED"), P("RECEIPT_ID", 7),
           P("PRODUCT_ID_INTERNAL", "lkp_jewel_1"), P("RESTORE_ERROR", "gone")}}},
        {"purchase step 4 has no step text",
         [] { M::AppEvent_PURCHASE_STEP("p", Step::PURCHASE_REQUEST, -1, ""); },
         {"PURCHASE_STEP",
          {P("PLAYER_UID", "account-7"), P("RECEIPT_ID", "N/A"), P("PRODUCT_ID_INTERNAL", "p"),
           P("RESTORE_ERROR", "N/A")}}},
        {"purchase step 10 has no step text",
         [] { M::AppEvent_PURCHASE_STEP("p", Step::RESTORE_ERROR, -1, ""); },
         {"PURCHASE_STEP",
          {P("PLAYER_UID", "account-7"), P("RECEIPT_ID", "N/A"), P("PRODUCT_ID_INTERNAL", "p"),
           P("RESTORE_ERROR", "N/A")}}},
        {"purchases, the level no further than the store's last",
         [] { M::AppEvent_PURCHASES(300); },
         {"PURCHASES",
          {P("PLAYER_TOTAL_PURCHASE_COUNT", 2), P("PLAYER_LEVEL_HIGHEST_PLAYABLE", 12),
           P("HOW_MANY_JEWELS", 300), P("PLAYER_UID", "account-7"),
           P("DEVICE_PLATFORM", "android")}}},
        {"object installed",
         [] { M::AppEvent_OBJ_INSTALLED(2, 10011); },
         {"OBJ_INSTALLED",
          {P("OBJ_ORDER", 2), P("EPISODE_NUMBER", 10011), P("PLATFORM", "android")}}},
        {"button",
         [] { M::AppEvent_BUTTON_CLICKED(Button::Option); },
         {"BUTTON_CLICKED", {P("CATEGORY", "Option")}}},
        {"object change, the episode's number below 10000",
         [] { M::AppEvent_OBJECT_CHANGE(4, true, 10003); },
         {"OBJECT_CHANGE",
          {P("SLOT_ID", 4), P("DID_PLAYER_EVER_PAY", "YES"), P("EPISODE_NUMBER", 3)}}},
        {"object change by one who never paid",
         [] { M::AppEvent_OBJECT_CHANGE(1, false, 2); },
         {"OBJECT_CHANGE",
          {P("SLOT_ID", 1), P("DID_PLAYER_EVER_PAY", "NO"), P("EPISODE_NUMBER", 2)}}},
        {"first session time, summed",
         [] { M::AppEvent_FIRST_SESSION_TIME(15); },
         {"FIRST_SESSION_TIME", {P("SESSION_TIME_SO_FAR", 15), P("PLAYER_UID", "device-9")}, 15.0}},
        {"launch funnel",
         [] { M::AppEvent_INITIAL_LAUNCH_FUNNEL("00. App Launched"); },
         {"INITIAL_LAUNCH_FUNNEL",
          {P("STEP", "00. App Launched"), P("DEVICE_PLATFORM", "android")}}},
        {"level 1 started in the funnel",
         [] { M::AppEvent_INITIAL_LAUNCH_FUNNEL_forLevelPlay(1, true); },
         {"INITIAL_LAUNCH_FUNNEL",
          {P("STEP", "100.Level Started1"), P("DEVICE_PLATFORM", "android")}}},
        {"level 1 cleared in the funnel",
         [] { M::AppEvent_INITIAL_LAUNCH_FUNNEL_forLevelPlay(1, false); },
         {"INITIAL_LAUNCH_FUNNEL",
          {P("STEP", "101.Level Cleared1"), P("DEVICE_PLATFORM", "android")}}},
        {"level started, one life more than there is",
         [] { M::AppEvent_LEVEL_STARTED(5, GameDefine::BRING_DOWN_MODE); },
         {"LEVEL_STARTED",
          {P("LEVEL_NUMBER", 5), P("LEVEL_GAME_MODE", "BRING_DOWN_MODE"),
           P("DEVICE_PLATFORM", "android"), P("PREVIOUSLY_FAIL_COUNT", 3),
           P("PLAYER_LIFE_REMAINS", 5)}}},
        {"level cleared",
         [] { M::AppEvent_LEVEL_CLEARED(5, GameDefine::TILE_MODE); },
         {"LEVEL_CLEARED",
          {P("LEVEL_NUMBER", 5), P("LEVEL_GAME_MODE", "COLLECTTILE_MODE_MODE"),
           P("DEVICE_PLATFORM", "android"), P("PREVIOUSLY_FAIL_COUNT", 3)}}},
        {"level failed",
         [] { M::AppEvent_LEVEL_FAILED(5, GameDefine::COLLECT_MODE, 40); },
         {"LEVEL_FAILED",
          {P("LEVEL_NUMBER", 5), P("LEVEL_GAME_MODE", "COLLECT_MODE"),
           P("DEVICE_PLATFORM", "android"), P("PREVIOUSLY_FAIL_COUNT", 3),
           P("PLAYTIME_IN_SECONDS", 40)}}},
    };
    return cases;
}

// Several rows are first-run events sent one after another, so the first run has to last for the
// whole run and not end with the first sender that asks.
TEST_F(AppEventManagerTest, EachSenderSendsItsEventWithItsParametersInOrder) {
    for (const SenderCase& sender : Senders()) {
        SCOPED_TRACE(sender.what);
        // Cleared for each sender, so exactly one event is expected each time, and a sender that
        // sent twice would fail.
        analytics.sent.clear();
        sender.send();
        EXPECT_THAT(Events(), ElementsAre(sender.event));
        // The static table still holds the parameters of the last event after it has gone out; the
        // next test relies on this to tell whether a sender touched it.
        EXPECT_EQ(AppEventManager::dicParam, sender.event.parameters);
    }
    EXPECT_THAT(Events(AppEventForAppsFlyer::kSdkName), IsEmpty());
}

// Off, no sender sends or touches the table; the first run is still marked, and the attribution
// purchase event is not held back.
TEST_F(AppEventManagerTest, WithTheSwitchOffOnlyTheAttributionPurchaseGoes) {
    // Fills the table while the switch is on, so there is something a silent sender could
    // overwrite. The copy on the next line is needed because the table itself is static and would
    // change along with it.
    AppEventManager::AppEvent_BUTTON_CLICKED(Button::Jewel);
    const std::vector<EventParameter> table = AppEventManager::dicParam;
    analytics.sent.clear();
    AppEventManager::IsAppEventUseOn = false;
    for (const SenderCase& sender : Senders()) sender.send();
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_OBJ("Cutscene Started");
    EXPECT_THAT(Events(), IsEmpty());
    EXPECT_EQ(AppEventManager::dicParam, table);
    // Has to come before the call to IsFirstPlay, because that call writes the mark.
    EXPECT_FALSE(rt::Preferences::Current().Has("FirstOpen")) << "no sender asked";

    EXPECT_TRUE(AppEventManager::IsFirstPlay());
    EXPECT_EQ(rt::Preferences::Current().GetInt("FirstOpen"), 1);

    // The price goes out as the text "4.99" with a quantity of "1". The receipt and the order
    // number are not among the parameters.
    AppEventForAppsFlyer::SendPurchaseEvent(Purchase());
    EXPECT_THAT(
        Events(AppEventForAppsFlyer::kSdkName),
        ElementsAre(AnalyticsEvent{"af_purchase",
                                   {P("af_currency", "EUR"), P("af_revenue", "4.99"),
                                    P("af_quantity", "1"), P("af_content_id", "lkp_special_499")},
                                   {}}));
}

TEST_F(AppEventManagerTest, ALaterRunSendsNoFirstRunEvents) {
    // Set before anything asks about the first run, as a run that has already taken place would
    // have left it.
    rt::Preferences::Current().SetInt("FirstOpen", 1);
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("00. App Launched");
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_forLevelPlay(1, true);
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_OBJ("Cutscene Started");
    AppEventManager::AppEvent_FIRST_SESSION_TIME(0);
    EXPECT_THAT(Events(), IsEmpty());
    // A button event does not depend on the first run, which shows that the silence above is not
    // the switch or a broken fake.
    AppEventManager::AppEvent_BUTTON_CLICKED(Button::Life);
    EXPECT_EQ(Events().size(), 1u) << "the others go";
    EXPECT_FALSE(AppEventManager::IsFirstPlay());
}

TEST_F(AppEventManagerTest, TheLaunchFunnelWaitsForTheSocialSdk) {
    // The launch funnel needs the switch, the first run and the started SDK. The fixture provides
    // all three, and this takes away the last one alone.
    social.initialized = false;
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("00. App Launched");
    EXPECT_THAT(Events(), IsEmpty());
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_OBJ("Cutscene Started");
    EXPECT_EQ(Events().size(), 1u) << "the cut-scene funnel does not wait";
}

// The cut-scene funnel numbers its steps in the run, and tells the whole seconds since the start.
TEST_F(AppEventManagerTest, TheCutsceneFunnelNumbersItsStepsWithTheSecondsSinceTheStart) {
    // 2.6 seconds are reported as 3: the time is rounded to the nearest second, not cut off.
    RunSeconds(2.6f);
    // The first step comes back at the end to show that the number counts events sent, not
    // different names: it is 00 the first time and 02 the second.
    for (const char* step : {"Cutscene Started", "Cutscene Ended", "Cutscene Started"}) {
        AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_OBJ(step);
    }
    EXPECT_THAT(Steps(),
                ElementsAre("00.Cutscene Started", "01.Cutscene Ended", "02.Cutscene Started"));
    // A copy, because Events() returns a temporary vector and a reference into it would dangle
    // after this line.
    const AnalyticsEvent first = Events().at(0);
    EXPECT_EQ(first.name, "INITIAL_LAUNCH_FUNNEL_OBJ");
    EXPECT_EQ(first.parameters.at(1), P("PLAYER_UID", "account-7"));
    EXPECT_EQ(first.parameters.at(2), P("TIME_ELAPSED_SINCE_LAUNCH_IN_SECONDS", 3));
    EXPECT_EQ(first.parameters.at(3), P("DEVICE_PLATFORM", "android"));
}

// Whole seconds go halves to even; a level's play time then goes up to the next ten.
TEST(AppEventRoundingTest, SecondsAreWholeThenPlayTimesGoUpToTens) {
    // The play time is worked out from the whole seconds, not from the raw value: 10.5 becomes 10
    // and stays 10, while 10.51 becomes 11 and goes up to 20. Rounding 10.5 straight up to the
    // next ten would give 20.
    struct Case {
        double seconds;
        int whole;
        int played;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 0.5, 10.5 and 20.5 go down to the even number, 1.5 and 19.5 go up to it. Negative times and
    // NaN count as 0. Very long times stop at the largest int less 9, 2147483638, so that going up
    // to the next ten, 2147483640, still fits in an int.
    for (const Case c : std::vector<Case>{
             {0, 0, 0},
             {0.49, 0, 0},
             {0.5, 0, 0},
             {0.51, 1, 10},
             {1.5, 2, 10},
             {9.49, 9, 10},
             {10.0, 10, 10},
             {10.5, 10, 10},
             {10.51, 11, 20},
             {19.5, 20, 20},
             {20.49, 20, 20},
             {20.5, 20, 20},
             {20.51, 21, 30},
             {-3, 0, 0},
             {nan, 0, 0},
             {1e12, std::numeric_limits<int>::max() - 9, std::numeric_limits<int>::max() - 7}}) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(WholeSeconds(c.seconds), c.whole);
        EXPECT_EQ(RoundedPlaySeconds(c.seconds), c.played);
    }
}

}  // namespace
}  // namespace lark::test
