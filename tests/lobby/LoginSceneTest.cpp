#include <algorithm>
#include <map>

#include "data/DataManager.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/BackButtonHandler.h"
#include "lobby/start/ForceUpdatePopup.h"
#include "lobby/start/GameStart.h"
#include "lobby/start/InitScene.h"
#include "lobby/start/LoginScene.h"
#include "net/NetworkClient.h"
#include "net/NetworkMessageFunctions.h"
#include "net/records/VersionData.h"
#include "runtime/core/World.h"
#include "runtime/input/Input.h"
#include "runtime/time/Clock.h"
#include "runtime/ui/Text.h"
#include "services/AssetBundleDataManager.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/LevelPlayer.h"

namespace lark::test {
namespace {

using Flag = LoginScene::LoginReadyFlag;

class LoginSceneTest : public LobbyTest {
protected:
    static LoginScene& Title() { return *rt::World::Current().Find<LoginScene>(); }
    int Count(std::string_view text) const {
        return static_cast<int>(std::ranges::count_if(logLines, [text](const std::string& line) {
            return line.find(text) != std::string::npos;
        }));
    }
};

TEST_F(LoginSceneTest, TheStartButtonWaitsForEveryFlagInAnyOrderAndTheAssetPackages) {
    const std::vector<Flag> flags{Flag::Synced, Flag::VersionChecked, Flag::ADIDLoaded};
    std::vector<int> order{0, 1, 2};
    do {
        auto& title = Spawn<LoginScene>();
        AssetBundleDataManager::Instance()->ClearAll();
        for (std::size_t k = 0; k < order.size(); ++k) {
            EXPECT_FALSE(title.IsReadyToLogin());
            title.Ready(flags[order[k]]);
        }
        EXPECT_FALSE(title.IsReadyToLogin()) << "the asset packages are not in yet";
        AssetBundleDataManager::Instance()->InitAssetBundleLoader();
        EXPECT_TRUE(title.IsReadyToLogin());
        EXPECT_FALSE(title.IsReadyToGoLobby());
        title.OnStartButtonClick();
        EXPECT_TRUE(title.IsReadyToGoLobby());
        title.gameObject().DestroyNow();
    } while (std::ranges::next_permutation(order).found);
}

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
    for (const bool forced : {false, true}) {
        Title().OnVersionChecked({.version = 99,
                                  .force_update = forced ? 1 : 0,
                                  .title = "update_title",
                                  .message = "update_text",
                                  .link = "https://example.invalid/store"});
        auto* popup = PopupOf<ForceUpdatePopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->title->text, "update_title") << "keys show as they are";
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
    LaunchGame(1);
    ASSERT_TRUE(Reaches("Ingame"));
    ASSERT_TRUE(Await(LevelPlayer::IsPlayersTurn));
    ASSERT_EQ(Popup(), nullptr);
    rt::Input::Current().ReleaseBackKey();
    RunSeconds(1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_THAT(Popup()->gameObject().name, testing::HasSubstr("Option"));
}

TEST_F(LoginSceneTest, TheStartUpSceneMakesOneSocialStarterForTheRun) {
    LaunchToTitle();
    SDKInitializer* first = SDKInitializer::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsTimingFirstSession()) << "the first run of the game on the device";
    SceneController::SwitchScene(EnumSceneNames::_0_Init);
    ASSERT_TRUE(Reaches("_1_Login"));
    EXPECT_EQ(SDKInitializer::Instance(), first);
    EXPECT_EQ(rt::World::Current().FindAll<SDKInitializer>().size(), 1u);

    runtime().Quit();
    Restart();
    LaunchToTitle();
    EXPECT_FALSE(SDKInitializer::Instance()->IsTimingFirstSession()) << "not the first run";
}

TEST_F(LoginSceneTest, TwoRestartsComeBackThroughTheTitleToTheLobbyWithOneSendLoop) {
    LaunchToLobby();
    for (int restart = 0; restart < 2; ++restart) {
        SceneController::ResetAndRestartGame();
        ASSERT_TRUE(Reaches("_1_Login"));
        ASSERT_TRUE(Await([] {
            const auto* title = rt::World::Current().Find<LoginScene>();
            return title && title->startButton && title->startButton->activeInHierarchy();
        }));
        Tap("Start");
        AwaitLobby();
    }
    EXPECT_EQ(Count("Net_Login finish"), 3);

    // Each send loop takes one request off the queue a frame, so requests queued together leave
    // one a frame only while a single loop runs.
    NetworkCore& core = NetworkClient::Instance()->networkCore();
    ASSERT_TRUE(Await([&core] { return core.IsIdle(); }));
    rt::GameObject& probe = rt::GameObject::Create("Probe");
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
    EXPECT_EQ(answersByFrame.size(), static_cast<std::size_t>(kRequests))
        << "several requests left in one frame: more than one send loop runs";
}

}  // namespace
}  // namespace lark::test
