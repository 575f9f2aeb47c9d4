// A first run's walk through the real title, lobby, a level and a purchase, as the analytics
// outboxes tell it.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>

#include "data/DataManager.h"
#include "data/player/LifeSystem.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/UILoadingBlocker.h"
#include "level_ui/popups/PopUpLevelSuccess.h"
#include "lobby/map/Stage.h"
#include "lobby/map/UIStageListController.h"
#include "lobby/popups/LevelStartPopup.h"
#include "lobby/start/GameStart.h"
#include "lobby/start/LoginScene.h"
#include "net/NetworkClient.h"
#include "net/NetworkDefines.h"
#include "platform/analytics/EventOutbox.h"
#include "runtime/core/World.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/storage/Preferences.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/InputField.h"
#include "services/age/GoogleFamilyPolicyManager.h"
#include "services/age/GoogleFamilyPolicyPopup.h"
#include "services/analytics/AppEventManager.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/BoardBench.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/FakeAnalytics.h"
#include "tests/support/FakeStore.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/LevelPlayer.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// One move, which meets the goal of three blue ones, or not that of thirty.
LevelData OneMoveLevel(const char* goal) {
    LevelData level = LevelFromPicture(R"(
        b1 b1 b2 b1 b3
        b4 b5 b4 b4 b5)");
    // This level is written over the loaded level 1, so it keeps that id.
    level.gid = 1;
    level.goal_data = goal;
    level.move = 1;
    return level;
}
// Columns count from 0 at the left and rows from 0 at the bottom. In the upper row b1 b1 b2 b1 b3
// the swap of columns 3 and 2 gives b1 b1 b1 b2 b3, a match of three b1.
constexpr Swap kMove{{3, 1}, {2, 1}};

// The shipped game data with the special offer on from level 1.
std::string GameSpecWithTheOfferOn() {
    std::ifstream file(std::string(LARKSPIRE_ASSETS_DIR) + "/cacheGameInfo.dat");
    // Everything but the two options stays as shipped, so the shop and its offer are the real
    // ones. A missing file makes the parser throw, which ends the test in its constructor.
    nlohmann::json spec = nlohmann::json::parse(file);
    for (nlohmann::json& option : spec["optionList"]) {
        const int oid = option["oid"];
        if (oid == 9 || oid == 10) option["option_value"] = "1";
    }
    return spec.dump();
}

std::string StepOf(const platform::AnalyticsEvent& event) {
    // An event without a STEP gives an empty text, and the caller then lists it by its name alone.
    // A STEP of another type makes std::get throw.
    for (const platform::EventParameter& parameter : event.parameters) {
        if (parameter.name == "STEP") return std::get<std::string>(parameter.value);
    }
    return "";
}

std::int64_t NumberOf(const platform::AnalyticsEvent& event, std::string_view name) {
    for (const platform::EventParameter& parameter : event.parameters) {
        if (parameter.name == name) return std::get<std::int64_t>(parameter.value);
    }
    // A missing number is recorded as a failure without ending the test, so the remaining events
    // are still checked.
    ADD_FAILURE() << event.name << " has no " << name;
    return -1;
}

// Takes the same walk with the analytics switched on and off. The game must play alike in both
// runs, and only what the outboxes hold may differ.
class AnalyticsWalkTest : public LobbyTest, public ::testing::WithParamInterface<bool> {
protected:
    AnalyticsWalkTest() {
        // With no age stored the launch opens the age popup, on whose events the expected list
        // depends.
        rt::Preferences::Current().Delete(GoogleFamilyPolicyManager::GFPKey);
        rt::Preferences::Current().Delete(GoogleFamilyPolicyManager::GFPRegDataKey);
        server.AnswerPlainly({"/auth/version", "/loadLevel"});
        // Gives the server the public part of the fake store's key, to match against the purchase
        // at the walk's end.
        server.SetStoreKey(FakeStore::Key().PublicKeyBase64());
        server.SetGameSpec(GameSpecWithTheOfferOn());
        NetworkDefines::NET_SERVER_ADDR = server.address();
        // Long enough that no request of the walk runs into a timeout and adds a failure of its
        // own.
        NetworkDefines::connectionTimeout = NetworkDefines::timeout = std::chrono::minutes(5);
        // Set before the launch, because the first expected event is that of the launch itself.
        AppEventManager::IsAppEventUseOn = GetParam();
    }
    ~AnalyticsWalkTest() override {
        // This body runs before the members are destroyed, so the client lets go of its
        // connections while the server still exists.
        Restart();
        NetworkDefines::NET_SERVER_ADDR.clear();
    }

    static GoogleFamilyPolicyPopup* AgePopup() {
        return rt::World::Current().Find<GoogleFamilyPolicyPopup>();
    }
    static bool TitleShowsStart() {
        const auto* title = rt::World::Current().Find<LoginScene>();
        return title && title->startButton && title->startButton->activeInHierarchy();
    }
    static void Drag(Swap swap) {
        // Cells become screen points through the camera, so the board must already stand in its
        // place. Press, move and release follow each other without a frame between them.
        const auto onScreen = [](Coordi cell) {
            return rt::Camera::Main().WorldToScreen(
                BoardBench::Slot(cell.col, cell.row).gameObject().position());
        };
        rt::Input::Current().PressPointer(onScreen(swap.from));
        rt::Input::Current().MovePointer(onScreen(swap.to));
        rt::Input::Current().ReleasePointer();
    }

    // The age popup, both of its pages, an age and Accept; then the title's start.
    void WalkToTheLobby() {
        LaunchGame(std::nullopt);
        ASSERT_TRUE(Await([] { return AgePopup() != nullptr; }));
        Tap("PrivacyPolicy");
        Tap("TermsOfService");
        TapObject(AgePopup()->ageInput->gameObject());
        rt::Input::Current().TypeText("30\n");
        RunFrames(2);
        Tap("Accept");
        ASSERT_TRUE(Await(TitleShowsStart));
        Tap("Start");
        AwaitLobby();
        // Popups that come up with the lobby would lie over the map and take the taps meant for
        // it.
        CloseAllPopups();
    }

    // Level 1 from its ball on the map, one move, and whatever follows.
    void PlayLevelOne(const char* goal) {
        *DataManager::LevelData().GetLevelData(1) = OneMoveLevel(goal);
        DataManager::GameInfo().tutorialIngameList.clear();  // Its rows teach the shipped board.
        LevelBall* ball = rt::World::Current().Find<UIStageListController>()->GetLevelBall(1, 1);
        ASSERT_NE(ball, nullptr);
        RunSeconds(1);
        TapObject(ball->gameObject());
        ASSERT_NE(PopupOf<LevelStartPopup>(), nullptr);
        Tap("Play");
        ASSERT_TRUE(Reaches("Ingame"));
        // The board takes a move only in the player's turn, so a drag made earlier would not
        // count.
        ASSERT_TRUE(Await(LevelPlayer::IsPlayersTurn));
        RunSeconds(12);  // Play time to tell: from 12 s on, the fail reports 20.
        Drag(kMove);
    }

    void BackToTheLobby() {
        ASSERT_TRUE(Reaches("Lobby"));
        // Reaching the scene and finishing the switch are awaited separately, so the popups are
        // closed only after the lobby has settled.
        ASSERT_TRUE(Await([] { return !SceneController::IsSwitching(); }));
        AwaitLobby();
        CloseAllPopups();
    }

    void Walk() {
        // The order matters to the expected list. The level is failed first with a goal of 30,
        // which leaves the player on level 1, so the same ball can be played again with a goal of
        // 3. The purchase comes last.
        WalkToTheLobby();
        PlayLevelOne("b1_30");
        // The failure is settled some time after the move. Leaving before it is counted could lose
        // its events.
        ASSERT_TRUE(
            Await([] { return DataManager::StatisticInfo().current_level_fail_count > 0; }));
        SceneController::SwitchScene(EnumSceneNames::Lobby);
        BackToTheLobby();

        PlayLevelOne("b1_3");
        ASSERT_TRUE(Await([] { return PopupOf<PopUpLevelSuccess>() != nullptr; }));
        RunSeconds(2);
        Tap("NextOrOk");
        // The win leads on to the start popup of the next level. It is closed without Play, so no
        // second level shows up in the events.
        ASSERT_TRUE(Await([] { return PopupOf<LevelStartPopup>() != nullptr; }));
        Tap("Close");
        BackToTheLobby();

        Tap("SpecialOffer");
        Tap("Buy");
        ASSERT_TRUE(Await([] {
            // Both conditions are needed. The network can be idle for a moment between two steps
            // of the purchase while the blocker is still up.
            return NetworkClient::Instance()->networkCore().IsIdle() &&
                   !UILoadingBlocker::Instance()->goBlocker->gameObject().activeInHierarchy();
        }));
        EXPECT_EQ(store.asked, std::vector<std::string>{"lkp_special_499"});
    }

    // Both outboxes, by the run's sequence.
    static std::vector<platform::OutboxLine> Outboxes() {
        std::vector<platform::OutboxLine> all;
        // The two outboxes are separate files but share one sequence, so sorting by it restores
        // the order in which events were sent. A file that does not exist must read as empty and
        // not as an error, since the first is never written with the switch off.
        for (const auto& file :
             {AppEventManager::OutboxFile(), AppEventForAppsFlyer::OutboxFile()}) {
            const auto reading = platform::ReadEventOutbox(file);
            EXPECT_TRUE(reading) << reading.error();
            if (!reading) continue;
            // A damaged line or a half-written last one would mean lost events, so neither is
            // accepted.
            EXPECT_EQ(reading->damaged, 0);
            EXPECT_FALSE(reading->tornTail);
            all.insert(all.end(), reading->lines.begin(), reading->lines.end());
        }
        std::ranges::sort(all, {}, &platform::OutboxLine::seq);
        return all;
    }

    GameServerDouble server;
    FakeStore store;
};

TEST_P(AnalyticsWalkTest, TheOutboxesTellTheWalkInOrder) {
    // A failed ASSERT leaves only the helper it stands in, and Walk would go on. This wrapper
    // stops the test before it reads outboxes that tell half a walk.
    ASSERT_NO_FATAL_FAILURE(Walk());
    const std::vector<platform::OutboxLine> lines = Outboxes();
    EXPECT_EQ(rt::Preferences::Current().GetInt("FirstOpen"), 1) << "whatever the switch";

    ASSERT_FALSE(lines.empty());
    std::vector<std::string> told;
    std::vector<std::int64_t> sessionTimes;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const platform::OutboxLine& line = lines[k];
        // The sequence starts at 1 and runs through both files. An event held back by the switch
        // must therefore use up no number.
        EXPECT_EQ(line.seq, static_cast<std::int64_t>(k + 1)) << "no gap, no repeat";
        EXPECT_EQ(line.run, lines[0].run);
        EXPECT_EQ(line.time.size(), 24u) << line.time;
        const platform::AnalyticsEvent& event = line.event;
        // These events come by time and not by step, so they can fall between any two entries.
        // They are kept out of the list and checked by themselves at the end.
        if (event.name == "FIRST_SESSION_TIME") {
            sessionTimes.push_back(NumberOf(event, "SESSION_TIME_SO_FAR"));
            EXPECT_EQ(event.valueToSum, static_cast<double>(sessionTimes.back()));
            continue;
        }
        std::string entry = line.sdk + " " + event.name;
        if (const std::string step = StepOf(event); !step.empty()) entry += " " + step;
        told.push_back(entry);
        if (event.name == "LEVEL_FAILED") {
            EXPECT_EQ(NumberOf(event, "PLAYTIME_IN_SECONDS"), 20);
        }
        // This applies to both starts: the one after the failure must report the same 6 as the
        // first.
        if (event.name == "LEVEL_STARTED") {
            EXPECT_EQ(NumberOf(event, "PLAYER_LIFE_REMAINS"), 6);
        }
        if (event.name == "PURCHASES") {
            EXPECT_EQ(NumberOf(event, "HOW_MANY_JEWELS"), 300);
        }
        if (event.name == "af_purchase") {  // At the fake store's price.
            EXPECT_THAT(event.parameters,
                        ElementsAre(platform::EventParameter{"af_currency", "USD"},
                                    platform::EventParameter{"af_revenue", "0.99"},
                                    platform::EventParameter{"af_quantity", "1"},
                                    platform::EventParameter{"af_content_id", "lkp_special_499"}));
        }
    }

    // The switch governs the first outbox alone. The purchase still goes to the attribution
    // outbox, and the other file must not even be created.
    if (!GetParam()) {
        EXPECT_THAT(told, ElementsAre("Attribution af_purchase"));
        EXPECT_FALSE(std::filesystem::exists(AppEventManager::OutboxFile()));
        return;
    }
    const std::string funnel = "AppEvents INITIAL_LAUNCH_FUNNEL ";
    const std::string age = "AppEvents PP_POPUP_FUNNEL_M_1 ";
    // The numbers in the step names are no order: step 01 of the title follows 02-3, because the
    // age gate comes before it. Names are compared letter by letter, so their spelling has to stay
    // as the game sends it. The lobby step appears three times, once for each arrival.
    const std::vector<std::string> walk = {
        funnel + "00. App Launched",
        funnel + "02-1. Age gate Popup Opened",
        age + "01. Popup Opend",
        age + "90. Privacy Policy Clicked",
        age + "91. Terms of Service Clicked",
        funnel + "02-2. Age Entered",
        age + "02. Age Entered",
        funnel + "02-3. Accept Clicked",
        age + "03. Accept Clicked",
        funnel + "01. Title Screen is Disaplyed",
        funnel + "02-4. Game Start Button Clicked",
        funnel + "04. Lobby scene Displayed",
        funnel + "05. First LEVEL CLICKED",
        funnel + "100.Level Started1",
        "AppEvents LEVEL_STARTED",
        funnel + "9998.Level Failed1",
        "AppEvents LEVEL_FAILED",
        funnel + "04. Lobby scene Displayed",
        funnel + "05. First LEVEL CLICKED",
        funnel + "100.Level Started1",
        "AppEvents LEVEL_STARTED",
        funnel + "101.Level Cleared1",
        "AppEvents LEVEL_CLEARED",
        funnel + "04. Lobby scene Displayed",
        "AppEvents PURCHASE_STEP 1 - 0: IAP_REQUEST",
        "AppEvents PURCHASE_STEP 1 - 1: IAP_SUCCESS",
        "Attribution af_purchase",
        "AppEvents PURCHASES",
    };
    EXPECT_THAT(told, ElementsAreArray(walk));
    ASSERT_GE(sessionTimes.size(), 3u);
    for (std::size_t k = 0; k < sessionTimes.size(); ++k) {
        // The times start at 0 and grow by 5 without a gap: 0, 5, 10 and so on.
        EXPECT_EQ(sessionTimes[k], static_cast<std::int64_t>(5 * k));
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, AnalyticsWalkTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// The lobby's buttons that tell the analytics which was pressed.
class AnalyticsButtonsTest : public LobbyTest {
protected:
    // Stands in for the analytics, so a test can read the events from its list of what was sent.
    FakeAnalytics analytics;
};

TEST_F(AnalyticsButtonsTest, TheLobbysButtonsTellWhichWasPressed) {
    LaunchToTitle();
    DataManager::MyInfo().LevelJump(DataManager::LevelData().MaxLevel() + 1);  // The extra level.
    Tap("Start");
    AwaitLobby();
    CloseAllPopups();
    AppEventManager::IsAppEventUseOn = true;
    for (const char* button : {"Option", "JewelShop"}) {
        Tap(button);
        CloseAllPopups();
    }
    // Lives are spent until UseLife refuses, so that AddLife is pressed with none left.
    while (LifeSystem::Instance()->UseLife()) {
    }
    RunFrames(4);
    Tap("AddLife");
    CloseAllPopups();
    Tap("ExtraLevel");
    std::vector<std::string> pressed;
    for (const FakeAnalytics::Sent& sent : analytics.sent) {
        if (sent.event.name != "BUTTON_CLICKED") continue;
        // One parameter and no more is expected, and it is the one that at(0) reads below.
        EXPECT_THAT(sent.event.parameters,
                    ElementsAre(::testing::Field(&platform::EventParameter::name, "CATEGORY")));
        pressed.push_back(std::get<std::string>(sent.event.parameters.at(0).value));
    }
    // The category is not always the button's name: JewelShop tells Jewel, AddLife tells Life and
    // ExtraLevel tells LevelStart.
    EXPECT_THAT(pressed, ElementsAre("Option", "Jewel", "Life", "LevelStart"));
}

}  // namespace
}  // namespace lark::test
