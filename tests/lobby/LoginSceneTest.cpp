/*
 * Drives the title scene from launch to the lobby and judges it by popups, log lines and the
 * requests a server double has recorded. The first fixture covers the flags that hold back the
 * start button, the social login, the update notice, the launch level and restarts. The second
 * fixture points the client at the double and has it refuse requests, to see when the game
 * restarts and when it stops sending. Order matters there: the server address and the player's
 * file have to be in place before the game launches, and a restart of the runtime forgets the
 * address.
 */
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>

#include "data/DataManager.h"
#include "data/DefineValues.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/BackButtonHandler.h"
#include "lobby/start/ForceUpdatePopup.h"
#include "lobby/start/GameStart.h"
#include "lobby/start/InitScene.h"
#include "lobby/start/LoginScene.h"
#include "net/NetworkClient.h"
#include "net/NetworkDefines.h"
#include "net/NetworkMessageFunctions.h"
#include "net/records/VersionData.h"
#include "platform/files/Files.h"
#include "runtime/core/World.h"
#include "runtime/input/Input.h"
#include "runtime/time/Clock.h"
#include "runtime/ui/Text.h"
#include "services/AssetBundleDataManager.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/FakeSocialSdk.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/LevelPlayer.h"

namespace lark::test {
namespace {

using Flag = LoginScene::LoginReadyFlag;

class LoginSceneTest : public LobbyTest {
protected:
    // Dereferences what Find returns, so it may be called only while the title scene is loaded.
    static LoginScene& Title() { return *rt::World::Current().Find<LoginScene>(); }
    // Counts the lines that contain the text, not its occurrences: a line that has it twice counts
    // once.
    int Count(std::string_view text) const {
        return static_cast<int>(std::ranges::count_if(logLines, [text](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
};

// Three flags give six orders, and each order gets a title of its own.
TEST_F(LoginSceneTest, TheStartButtonWaitsForEveryFlagInAnyOrderAndTheAssetPackages) {
    const std::vector<Flag> flags{Flag::Synced, Flag::VersionChecked, Flag::ADIDLoaded};
    // Has to start sorted: next_permutation reports false on wrapping round to the sorted order,
    // so a later start would skip the orders before it.
    std::vector<int> order{0, 1, 2};
    do {
        auto& title = Spawn<LoginScene>();
        // Packages left from the pass before would make the title ready at the third flag, and the
        // check after the loop would fail.
        AssetBundleDataManager::Instance()->ClearAll();
        for (std::size_t k = 0; k < order.size(); ++k) {
            // Asked before each flag goes up, so with none, one and two of them raised.
            EXPECT_FALSE(title.IsReadyToLogin());
            title.Ready(flags[order[k]]);
        }
        EXPECT_FALSE(title.IsReadyToLogin()) << "the asset packages are not in yet";
        AssetBundleDataManager::Instance()->InitAssetBundleLoader();
        EXPECT_TRUE(title.IsReadyToLogin());
        // Being ready to log in is not enough to leave the title; the click makes the difference.
        EXPECT_FALSE(title.IsReadyToGoLobby());
        title.OnStartButtonClick();
        EXPECT_TRUE(title.IsReadyToGoLobby());
        // Removed at once, so that the next pass does not run beside a title whose flags are
        // already up.
        title.gameObject().DestroyNow();
    } while (std::ranges::next_permutation(order).found);
}

// The title's social button goes when the title wakes; its login asks the network first and
// takes the button away once answered.
TEST_F(LoginSceneTest, TheTitlesSocialButtonGoesWhenItWakesAndItsLoginAsksOnlyOnline) {
    FakeSocialSdk social;
    LaunchToTitle();
    EXPECT_EQ(rt::World::Current().FindByName("SocialLogin"), nullptr);

    // The title's own button is gone by now, so a new one is put in its place for the login to
    // take away.
    rt::GameObject& button = rt::GameObject::Create("SocialLogin");
    Title().socialLoginButton = &button;
    // Offline first: the SDK must not be asked, and the button must outlive the attempt, or the
    // player could not try again.
    device.reachable = false;
    Title().OnLoginSocial();
    RunFrames(2);
    EXPECT_EQ(social.logins, 0);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->gameObject().name, "PopUpConnectionLost");
    CloseAllPopups();
    EXPECT_TRUE(Title().socialLoginButton);

    device.reachable = true;
    Title().OnLoginSocial();
    EXPECT_EQ(social.logins, 1);
    // The outcome is set after the login was asked for and before the answer, since a cancelled
    // login is the least likely to remove the button.
    social.outcome = FakeSocialSdk::Outcome::Cancelled;
    social.Answer();
    RunFrames(2);
    EXPECT_FALSE(Title().socialLoginButton) << "gone, whatever the answer";
    TakeErrors();  // "User cancelled login".
}

// Both clicks land before a frame has run, so the second meets a login that is under way but not
// finished. One finish line in the log shows that it started nothing.
TEST_F(LoginSceneTest, OnePressSendsOneLoginAndTheDataIsNoLongerReadyAfterIt) {
    LaunchToTitle();
    EXPECT_TRUE(DataManager::Instance()->IsReady());
    EXPECT_EQ(Title().beforeLoginFlag(), Flag::ReadyToLogin);
    Title().OnStartButtonClick();
    Title().OnStartButtonClick();
    RunFrames(1);
    EXPECT_FALSE(DataManager::Instance()->IsReady());
    AwaitLobby();
    EXPECT_EQ(Count("Net_Login finish"), 1);
}

TEST_F(LoginSceneTest, ANewerServerVersionShowsTheUpdateNoticeWhichTheBackKeyClosesUnlessForced) {
    LaunchToTitle();
    BackButtonHandler::Instance()
        ->StartBackButtonEvent();  // As after an earlier visit to the lobby.
    // The unforced notice goes first because the back key closes it and leaves the screen empty;
    // the forced one stays up and has to be cleared after the loop.
    for (const bool forced : {false, true}) {
        Title().OnVersionChecked({.version = 99,
                                  .force_update = forced ? 1 : 0,
                                  .title = "update_title",
                                  .message = "update_text_of_a_newer_game",
                                  .link = "https://example.invalid/store"});
        auto* popup = PopupOf<ForceUpdatePopup>();
        ASSERT_NE(popup, nullptr);
        // The title is a key that the game has a text for, while the message is an unknown key and
        // so appears as it was sent.
        EXPECT_EQ(popup->title->text, "A new version is here");
        EXPECT_EQ(popup->context->text, "update_text_of_a_newer_game") << "an unknown key shows";
        // A forced notice offers neither way out: its close button is hidden and the back key
        // leaves it standing.
        EXPECT_EQ(popup->closeButton->activeSelf(), !forced);
        RunSeconds(1);
        rt::Input::Current().ReleaseBackKey();
        RunSeconds(1);
        EXPECT_EQ(Popup() == nullptr, !forced) << forced;
    }
    // The same version as the server's: nothing to say.
    PopupManager::Instance()->ClearAll();
    Title().OnVersionChecked({});
    EXPECT_EQ(Popup(), nullptr);
}

// A level asked for at launch skips the lobby, which is where the back key is switched on.
TEST_F(LoginSceneTest, ALevelAskedForAtLaunchPausesOnTheBackKey) {
    LaunchGame(3);  // Levels 1 and 2 start with their tutorials, which the key does not pause.
    ASSERT_TRUE(Reaches("Ingame"));
    ASSERT_TRUE(Await(LevelPlayer::IsPlayersTurn));
    // Nothing may be open before the key is released, or the popup found afterwards would prove
    // nothing.
    ASSERT_EQ(Popup(), nullptr);
    rt::Input::Current().ReleaseBackKey();
    RunSeconds(1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_THAT(Popup()->gameObject().name, testing::HasSubstr("Option"));
}

// The starter outlives scene changes but not the run, so the test checks it once across a scene
// switch and once across a quit.
TEST_F(LoginSceneTest, TheStartUpSceneMakesOneSocialStarterForTheRun) {
    LaunchToTitle();
    SDKInitializer* first = SDKInitializer::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsTimingFirstSession()) << "the first run of the game on the device";
    // Runs the start-up scene a second time in the same run. It has to leave the existing starter
    // alone: the pointer stays the same and the world holds just one.
    SceneController::SwitchScene(EnumSceneNames::_0_Init);
    ASSERT_TRUE(Reaches("_1_Login"));
    EXPECT_EQ(SDKInitializer::Instance(), first);
    EXPECT_EQ(rt::World::Current().FindAll<SDKInitializer>().size(), 1u);

    // What marks the first session is kept on the device, so it has to survive this restart. The
    // old pointer is not used past this point.
    runtime().Quit();
    Restart();
    LaunchToTitle();
    EXPECT_FALSE(SDKInitializer::Instance()->IsTimingFirstSession()) << "not the first run";
}

// A restart that left the old send loop running would still reach the lobby, so the second half
// counts how many requests leave in a frame.
TEST_F(LoginSceneTest, TwoRestartsComeBackThroughTheTitleToTheLobbyWithOneSendLoop) {
    LaunchToLobby();
    for (int restart = 0; restart < 2; ++restart) {
        SceneController::ResetAndRestartGame();
        ASSERT_TRUE(Reaches("_1_Login"));
        // The scene's name changes before the button can be pressed, so the tap waits until the
        // button is active.
        ASSERT_TRUE(Await([] {
            const auto* title = rt::World::Current().Find<LoginScene>();
            return title && title->startButton && title->startButton->activeInHierarchy();
        }));
        Tap("Start");
        AwaitLobby();
    }
    // One login from the launch and one from each of the two restarts.
    EXPECT_EQ(Count("Net_Login finish"), 3);

    // Each send loop takes one request off the queue a frame, so requests queued together leave
    // one a frame only while a single loop runs.
    NetworkCore& core = NetworkClient::Instance()->networkCore();
    // Requests still queued from the lobby would take frames of their own and blur the count.
    ASSERT_TRUE(Await([&core] { return core.IsIdle(); }));
    rt::GameObject& probe = rt::GameObject::Create("Probe");
    // Answers counted under the number of the frame in which they arrived.
    std::map<std::int64_t, int> answersByFrame;
    constexpr int kRequests = 6;
    for (int k = 0; k < kRequests; ++k) {
        NetworkMessageFunctions::Net_PiggyBankInfo(
            {&probe,
             [&answersByFrame](bool) { ++answersByFrame[rt::Clock::Current().frameCount()]; }});
    }
    ASSERT_TRUE(RunUntil([&answersByFrame] {
        int answers = 0;
        for (const auto& [frame, count] : answersByFrame) answers += count;
        return answers == kRequests;
    }));
    // Six requests under one loop fill six frames with one answer each. Two loops would take two a
    // frame and leave only three entries.
    EXPECT_EQ(answersByFrame.size(), static_cast<std::size_t>(kRequests))
        << "several requests left in one frame: more than one send loop runs";
}

// The title against the game server's double, with a player who has got somewhere.
class LoginWithServerTest : public LoginSceneTest {
protected:
    using Fault = GameServerDouble::Fault;

    // Runs before any launch, so that the first request already goes to the double. The three
    // paths get a bare success, as these tests do not look at their contents.
    LoginWithServerTest() {
        UseServer();
        for (const char* path : {"/auth/version", "/ev_piggy_bank/info", "/loadLevel"}) {
            server.On(
                path,
                [](auto&, const std::string&) {
                    return GameServerDouble::Reply{200, R"({"result":true})"};
                },
                false);
        }
        std::filesystem::create_directories(config.folders.persistent);
        // The saved player that the launch finds; a refusal sets this very file aside, and its
        // copy is compared with the same text.
        EXPECT_TRUE(platform::WriteFileWhole(PlayersFile(), kPlayer));
    }
    // The address is static and would otherwise send the next test's client to a server that is
    // gone.
    ~LoginWithServerTest() override {
        Restart();  // Closes the client's connections, for which the server would wait.
        NetworkDefines::NET_SERVER_ADDR.clear();
    }

    static constexpr const char* kPlayer =
        R"({"myInfo":{"vl_uid":"u1","current_game_level":17,"coin":5,"cash":777}})";

    // Again after each Restart, which forgets it.
    void UseServer() {
        NetworkDefines::NET_SERVER_ADDR = server.address();
        // Far longer than the 30 seconds that the longest stretch here runs, so that a lost
        // connection comes from the faults a test sets and not from a timeout.
        NetworkDefines::connectionTimeout = NetworkDefines::timeout = std::chrono::minutes(5);
    }
    // Closes the popups one after another, as the player would, and names them.
    std::vector<std::string> ClosePopups() {
        std::vector<std::string> names;
        // Ten rounds at most, so a popup that keeps coming back ends in a failed count and not in
        // an endless loop.
        for (int k = 0; k < 10 && PopupManager::Instance()->AreThereActivePopups(); ++k) {
            RunSeconds(1);
            // The manager can report popups while none is to be had yet; such a round only lets
            // time pass.
            if (PopupBase* popup = Popup()) {
                names.push_back(popup->gameObject().name);
                popup->Close();
            }
            RunSeconds(1);
        }
        return names;
    }
    // Covers the double's whole life, across restarts of the game, and matches any part of the
    // path.
    int RequestsTo(std::string_view path) const {
        return static_cast<int>(std::ranges::count_if(
            server.requests(),
            [path](const auto& request) { return request.path.find(path) != std::string::npos; }));
    }
    static int CountOf(const std::vector<std::string>& lines, std::string_view text) {
        return static_cast<int>(std::ranges::count_if(lines, [text](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }

    std::filesystem::path PlayersFile() const {
        return config.folders.persistent / DefineValues::DEF_UserInfoCacheFileName;
    }
    static NetworkCore& Core() { return NetworkClient::Instance()->networkCore(); }
    int Requests() const { return static_cast<int>(server.requests().size()); }

    GameServerDouble server;
};

// The first refusal sets the player's file aside and restarts; the second, in the restarted game,
// is told to the player and ends the sending. The title still has to lead to the lobby without a
// server.
TEST_F(LoginWithServerTest, ARefusalRestartsOnceKeepingTheReplacedFileThenTheRunSendsNothingMore) {
    server.SetFaults([](const LoopbackServer::Request&) { return Fault::Unauthorized; });
    LaunchToTitle();
    // The second refusal comes at the title, which says so.
    ASSERT_TRUE(Await([] { return Popup() != nullptr; }));
    EXPECT_EQ(CountOf(ClosePopups(), "PopUpConnectionLost"), 1);
    Tap("Start");
    AwaitLobby();
    // Lets requests that are already on their way arrive before the count is taken.
    RunSeconds(2);
    const int requests = Requests();
    RunSeconds(30);
    EXPECT_EQ(Requests(), requests) << "the run goes on sending";
    EXPECT_LE(requests, 4);
    EXPECT_EQ(Core().restartCount(), 1);
    EXPECT_EQ(CountOf(ClosePopups(), "PopUpConnectionLost"), 0) << "said once is enough";

    const std::filesystem::path copy = PlayersFile().string() + ".replaced0";
    // The copy has to match to the byte, since it is all that is left of the player's earlier
    // progress.
    EXPECT_EQ(*platform::ReadFile(copy), kPlayer);
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_EQ(CountOf(logLines, "kept as " + copy.string()), 1);
    EXPECT_EQ(CountOf(errors, "nothing more is sent"), 1);

    // The next start asks again, and a server that takes the device is heard.
    runtime().Quit();
    Restart();
    UseServer();
    server.SetFaults({});
    LaunchToTitle();
    // The double's record goes on across the restart, so the new run is measured against the old
    // count and not against zero.
    EXPECT_GT(Requests(), requests);
    Tap("Start");
    AwaitLobby();
    // The count of restarts belongs to a run, so a new one may restart again.
    EXPECT_EQ(Core().restartCount(), 0);
    TakeErrors();
}

TEST_F(LoginWithServerTest, OneRefusalRestartsOnceAndTheRunGoesOn) {
    std::atomic<int> refused = 0;
    server.SetFaults([&refused](const LoopbackServer::Request&) {
        // Reads 0 for the first request, which is refused, and 1 or more for those after it, which
        // pass.
        return refused++ == 0 ? Fault::Unauthorized : Fault::None;
    });
    LaunchToTitle();
    Tap("Start");
    AwaitLobby();
    EXPECT_EQ(Core().restartCount(), 1);
    // The login is sent only from the title's button, so the refused request was an earlier one
    // and this login belongs to the restarted game.
    EXPECT_EQ(RequestsTo("/auth/login"), 1);
    // A single refusal is handled without a word to the player.
    EXPECT_EQ(CountOf(ClosePopups(), "PopUpConnectionLost"), 0);
    EXPECT_TRUE(platform::FileExists(PlayersFile().string() + ".replaced0"));
    EXPECT_FALSE(Logged("nothing more is sent"));
    TakeErrors();

    // The run still talks to the server.
    const int requests = Requests();
    NetworkMessageFunctions::Net_PiggyBankInfo();
    ASSERT_TRUE(Await([&] { return Requests() > requests; }));
}

// Requests that left together meet the same refusal: one restart answers them all.
TEST_F(LoginWithServerTest, RefusalsOfRequestsSentBeforeTheRestartRestartOnce) {
    LaunchToLobby();
    CloseAllPopups();
    std::atomic<bool> refusing = true;
    server.On(
        "/ev_piggy_bank/info",
        [&refusing](auto&, const std::string&) {
            if (!refusing) return GameServerDouble::Reply{200, R"({"result":true})"};
            // The refusal is held back until released, so that both requests are out before the
            // client hears of either.
            return GameServerDouble::Reply{401, R"({"result":false,"error":401})",
                                           LoopbackServer::Delivery::Held};
        },
        false);
    NetworkMessageFunctions::Net_PiggyBankInfo();
    NetworkMessageFunctions::Net_PiggyBankInfo();
    // Both requests must have reached the server while it still refuses, or the later one would be
    // answered well. The count also takes in requests to this path from before these two.
    ASSERT_TRUE(Await([&] { return RequestsTo("/ev_piggy_bank/info") >= 3; }));
    // Cleared before the release, so that what the restarted game asks is answered well.
    refusing = false;
    // One release for each of the two held answers. The first brings the restart; the second
    // answers a request from before it and must not count as a refusal of the restarted game.
    server.loopback().Release();
    server.loopback().Release();
    ASSERT_TRUE(Reaches("_1_Login"));
    ASSERT_TRUE(Await([] {
        const auto* title = rt::World::Current().Find<LoginScene>();
        return title && title->startButton && title->startButton->activeInHierarchy();
    }));
    Tap("Start");
    AwaitLobby();
    EXPECT_EQ(Core().restartCount(), 1);
    EXPECT_FALSE(Logged("nothing more is sent"));
    TakeErrors();
}

}  // namespace
}  // namespace lark::test
