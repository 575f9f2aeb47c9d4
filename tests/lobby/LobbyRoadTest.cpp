#include <algorithm>
#include <chrono>
#include <optional>

#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/player/LifeSystem.h"
#include "framework/scene/SceneController.h"
#include "level_ui/popups/PopUpLevelSuccess.h"
#include "lobby/LobbyScene.h"
#include "lobby/map/Stage.h"
#include "lobby/map/UIStageListController.h"
#include "lobby/popups/LevelStartPopup.h"
#include "lobby/popups/PopUpRandomLevelStart.h"
#include "lobby/start/LoginScene.h"
#include "lobby/topbar/UILifeTimer.h"
#include "net/NetworkDefines.h"
#include "runtime/core/Format.h"
#include "runtime/core/Scenes.h"
#include "runtime/core/World.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Text.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/BoardBench.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/LevelPlayer.h"

namespace lark::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr Swap kWinningMove{{3, 1}, {2, 1}};

// The road without a server, and with the game server's double on the loopback.
class LobbyRoadTest : public LobbyTest, public ::testing::WithParamInterface<bool> {
protected:
    LobbyRoadTest() {
        if (!GetParam()) return;
        server.emplace();
        // What the lobby asks for besides the double's own paths: nothing new, and no level of
        // its own, so the stored ones are played.
        for (const char* path : {"/auth/version", "/ev_piggy_bank/info", "/loadLevel"}) {
            server->On(
                path,
                [](auto&, const std::string&) {
                    return GameServerDouble::Reply{200, R"({"result":true})"};
                },
                false);
        }
        NetworkDefines::NET_SERVER_ADDR = server->address();
        NetworkDefines::connectionTimeout = NetworkDefines::timeout = std::chrono::minutes(5);
    }
    ~LobbyRoadTest() override {
        Restart();  // Closes the client's connections, for which the server would wait.
        NetworkDefines::NET_SERVER_ADDR.clear();
    }

    std::optional<GameServerDouble> server;

    static UIStageListController& Map() {
        return *rt::World::Current().Find<UIStageListController>();
    }

    static void Drag(Swap swap) {
        const auto onScreen = [](Coordi cell) {
            return rt::Camera::Main().WorldToScreen(
                BoardBench::Slot(cell.col, cell.row).gameObject().position());
        };
        rt::Input::Current().PressPointer(onScreen(swap.from));
        rt::Input::Current().MovePointer(onScreen(swap.to));
        rt::Input::Current().ReleasePointer();
    }

    static int StarsOn(const LevelBall& ball) {
        return static_cast<int>(std::ranges::count_if(ball.IconStarPoints, [](const auto& star) {
            return star && star->activeInHierarchy();
        }));
    }

    // From the lobby's map on the player's level, through the level start popup, into the level
    // and a win. The success popup's Next opens the level start popup of the next level, whose
    // close leads back to the map.
    void WinFromTheMap(int gid) {
        *DataManager::LevelData().GetLevelData(gid) = EasyLevel(gid);
        DataManager::GameInfo().tutorialIngameList.clear();  // Not for a drawn level.
        LevelBall* ball = Map().GetLevelBall(1, gid);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->currentState(), LEVEL_BALL_STATE::NOW);
        RunSeconds(1);
        TapObject(ball->gameObject());
        auto* popup = PopupOf<LevelStartPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->targetLevel(), gid);
        EXPECT_THAT(Texts(), Contains(rt::Format("LEVEL {0}", gid)));
        Tap("Play");
        ASSERT_TRUE(Reaches("Ingame"));
        EXPECT_EQ(GlobalDataStorage::Instance()->loadLevelData->gid, gid);
        ASSERT_TRUE(Await(LevelPlayer::IsPlayersTurn));
        Drag(kWinningMove);
        ASSERT_TRUE(Await([] { return PopupOf<PopUpLevelSuccess>() != nullptr; }));
        RunSeconds(2);
        EXPECT_EQ(PopupOf<PopUpLevelSuccess>()->txtNextOrOk->text, "Next");
        Tap("NextOrOk");
        ASSERT_TRUE(Await([gid] {
            auto* next = PopupOf<LevelStartPopup>();
            return next && next->targetLevel() == gid + 1;
        }));
        EXPECT_THAT(Texts(), Contains(rt::Format("LEVEL {0}", gid + 1)));
        Tap("Close");
        ASSERT_TRUE(Reaches("Lobby"));
        ASSERT_TRUE(Await([] { return !SceneController::IsSwitching(); }));
        RunFrames(2);

        const std::optional<LevelHistory> history =
            DataManager::LevelHistoryDataContainer().GetHistory(gid);
        ASSERT_TRUE(history.has_value());
        EXPECT_GT(history->starPoint, 0);
        ExpectMapOn(gid + 1, {{gid, history->starPoint}});
    }

    // The player's ball and the stars of the cleared ones (level, stars).
    static void ExpectMapOn(int current, std::initializer_list<std::pair<int, int>> cleared) {
        EXPECT_EQ(DataManager::UserInfo().GetCurrentGameLevel(), current);
        const LevelBall* now = Map().GetLevelBall(1, current);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now->currentState(), LEVEL_BALL_STATE::NOW);
        for (const auto& [level, stars] : cleared) {
            const LevelBall* ball = Map().GetLevelBall(1, level);
            ASSERT_NE(ball, nullptr);
            EXPECT_EQ(ball->currentState(), LEVEL_BALL_STATE::CLEARED) << level;
            EXPECT_EQ(StarsOn(*ball), stars) << level;
        }
    }
};

TEST_P(LobbyRoadTest, AFirstAndASecondStartGoFromTheTitleIntoALevelAndBackToTheMap) {
    LaunchToLobby();
    // The first entry of the day offers the daily gift. The title has started the store, so the
    // starter pack follows for a player who never paid, once a run.
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->gameObject().name, "PopUpDailyGift");
    Popup()->Close();
    RunSeconds(1);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->gameObject().name, "PopUpStaterPack");
    CloseAllPopups();
    EXPECT_EQ(TextOf("Hearts"), "5");
    if (server) {
        EXPECT_EQ(DataManager::GetVLUID(), server->device("test-device").account);
    }
    WinFromTheMap(1);
    EXPECT_EQ(Popup(), nullptr) << "the gift is offered once a day";
    ASSERT_TRUE(DataManager::LevelHistoryDataContainer().GetHistory(1));
    const int levelOneStars = DataManager::LevelHistoryDataContainer().GetHistory(1)->starPoint;

    runtime().Quit();
    Restart();
    LaunchToLobby();
    ASSERT_NE(Popup(), nullptr) << "a new run offers the starter pack again";
    EXPECT_EQ(Popup()->gameObject().name, "PopUpStaterPack");
    CloseAllPopups();
    ExpectMapOn(2, {{1, levelOneStars}});
    WinFromTheMap(2);
    ExpectMapOn(3, {{1, levelOneStars}});
}

TEST_P(LobbyRoadTest, TheExtraLevelSpendsALifeAndTheTimerCountsItBack) {
    LaunchToLobby();
    CloseAllPopups();
    // The last stored level, won: every stored level is cleared.
    const int last = DataManager::LevelData().MaxLevel();
    DataManager::MyInfo().LevelJump(last);
    SceneController::SwitchScene(EnumSceneNames::Ingame);
    GlobalDataStorage::Instance()->loadLevelData = std::make_shared<LevelData>(EasyLevel(last));
    ASSERT_TRUE(Reaches("Ingame"));
    ASSERT_TRUE(Await(LevelPlayer::IsPlayersTurn));
    Drag(kWinningMove);
    ASSERT_TRUE(Await([] { return PopupOf<PopUpLevelSuccess>() != nullptr; }));
    RunSeconds(2);
    EXPECT_EQ(PopupOf<PopUpLevelSuccess>()->txtNextOrOk->text, "OK") << "the end of a stage";
    Popup()->Close();  // As the back key does.
    ASSERT_TRUE(Reaches("Lobby"));
    EXPECT_TRUE(DataManager::UserInfo().IsMaxLevelCleared());
    RunSeconds(1);
    // The player stands on the first level of the next stage, which has no levels yet.
    EXPECT_EQ(Popup(), nullptr) << "no reveal of a stage that the map does not hold";

    ASSERT_TRUE(rt::World::Current().FindByName("ExtraLevel"));
    Tap("ExtraLevel");
    auto* extra = PopupOf<PopUpRandomLevelStart>();
    ASSERT_NE(extra, nullptr);
    ASSERT_NE(extra->targetLevelData(), nullptr);
    EXPECT_EQ(GlobalDataStorage::Instance()->loadLevelData, extra->targetLevelData());
    EXPECT_THAT(Texts(), Contains("Extra LEVEL"));
    Tap("Play");
    ASSERT_TRUE(Reaches("Ingame"));
    if (server) {
        ASSERT_TRUE(
            Await([this] { return server->device("test-device").AppliedTo("/game/start") == 1; }));
        EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
    } else {
        // Without a server the start is parked and reported as failed; the level starts all the
        // same.
        EXPECT_THAT(TakeErrors(), ElementsAre("level start failed"));
    }
    EXPECT_EQ(LifeSystem::Instance()->CurrentLifeCount(), 4);

    ASSERT_TRUE(Await(LevelPlayer::IsPlayersTurn));
    SceneController::SwitchScene(EnumSceneNames::Lobby);
    ASSERT_TRUE(Reaches("Lobby"));
    RunSeconds(1);
    EXPECT_EQ(TextOf("Hearts"), "4");
    EXPECT_THAT(TextOf("LifeTime"), HasSubstr(":"));
    // Half an hour away from the game.
    runtime().SetFocus(false);
    runtime().clock().SetUtcNow(runtime().clock().UtcNow() + std::chrono::minutes(30));
    runtime().SetFocus(true);
    RunSeconds(1);
    EXPECT_EQ(TextOf("Hearts"), "5");
    EXPECT_EQ(TextOf("LifeTime"), "FULL");
}

TEST_P(LobbyRoadTest, AServersSignOutDuringALevelGivesTheServersRecordBackThroughTheLogin) {
    if (!server) GTEST_SKIP() << "a sign-out comes from a server";
    server->On(
        "/auth/login",
        [](GameServerDouble::Device& device, const std::string&) {
            if (device.account.empty()) device.account = "player-7";
            return GameServerDouble::Reply{
                200, R"({"result":true,"data":{"myInfo":{"vl_uid":")" + device.account +
                         R"(","current_game_level":7,"coin":123,"cash":40}}})"};
        },
        false);
    bool signedOut = false;
    server->SetFaults([&signedOut](const LoopbackServer::Request& request) {
        if (request.path.find("/saveLevelStartCount") == std::string::npos || signedOut) {
            return GameServerDouble::Fault::None;
        }
        signedOut = true;
        return GameServerDouble::Fault::Unauthorized;
    });
    LaunchToLobby();
    CloseAllPopups();
    EXPECT_EQ(TextOf("Coins"), "123");
    Tap("Start");
    Tap("Play");
    ASSERT_TRUE(Reaches("Ingame"));
    // The sign-out starts the game over at the title, with a blank player.
    ASSERT_TRUE(Await([] {
        const auto* title = rt::World::Current().Find<LoginScene>();
        return title && title->startButton && title->startButton->activeInHierarchy();
    }));
    TakeErrors();
    EXPECT_EQ(DataManager::MyInfo().coin, 0);
    Tap("Start");
    AwaitLobby();
    EXPECT_EQ(DataManager::MyInfo().GetCurrentGameLevel(), 7);
    EXPECT_EQ(TextOf("Coins"), "123");
    EXPECT_EQ(TextOf("Jewels"), "40");
    TakeErrors();
}

// The lobby asks for the player's level at every entry. An answer that comes once the extra level
// has been drawn must not take its place.
TEST_P(LobbyRoadTest, ALateAnswerForThePlayersLevelLeavesTheDrawnExtraLevelInPlace) {
    if (!server) GTEST_SKIP() << "only a server answers late";
    LaunchToTitle();
    const std::string level20 = platform::json::Write(*DataManager::LevelData().GetLevelData(20));
    server->On(
        "/loadLevel",
        [&level20](auto&, const std::string&) {
            return GameServerDouble::Reply{200, R"({"result":true,"data":)" + level20 + "}",
                                           LoopbackServer::Delivery::Held};
        },
        false);
    Tap("Start");
    AwaitLobby();
    CloseAllPopups();
    server->loopback().Release();  // The first entry's answer.
    // Every stored level cleared.
    DataManager::MyInfo().LevelJump(DataManager::LevelData().MaxLevel() + 1);
    ReenterLobby();
    CloseAllPopups();
    Tap("ExtraLevel");
    auto* extra = PopupOf<PopUpRandomLevelStart>();
    ASSERT_NE(extra, nullptr);
    const std::shared_ptr<LevelData> drawn = extra->targetLevelData();
    ASSERT_NE(drawn->gid, 20) << "the draw must differ from the player's level to show anything";
    server->loopback().Release();
    ASSERT_TRUE(Await([this] {
        return std::ranges::count_if(server->requests(), [](const auto& request) {
                   return request.path.find("/loadLevel") != std::string::npos;
               }) >= 2;
    }));
    RunSeconds(1);
    EXPECT_EQ(GlobalDataStorage::Instance()->loadLevelData, drawn);
    Tap("Play");
    ASSERT_TRUE(Reaches("Ingame"));
    EXPECT_EQ(GlobalDataStorage::Instance()->loadLevelData->gid, drawn->gid);
}

TEST_P(LobbyRoadTest, ALevelAskedOfTheServerNamesThePlayersAccount) {
    if (!server) GTEST_SKIP() << "it is about what the server is sent";
    LaunchToLobby();
    CloseAllPopups();
    auto* popup =
        PopupManager::Instance()->ShowPopup<LevelStartPopup>(&PopupLibrary::LevelStartPopup);
    popup->SetData(3);
    RunSeconds(1);
    popup->OnStartLevel();
    ASSERT_TRUE(Reaches("Ingame"));
    const std::string account = server->device("test-device").account;
    ASSERT_FALSE(account.empty());
    const auto requests = server->requests();
    const auto asked = std::ranges::find_if(requests, [](const auto& request) {
        return request.path.find("/loadLevel") != std::string::npos &&
               request.body.find(R"("gid":3)") != std::string::npos;
    });
    ASSERT_NE(asked, requests.end());
    EXPECT_THAT(asked->body, HasSubstr(R"("vl_uid":")" + account + "\""));
}

// A captive portal's page, say: the login fails quietly and the lobby opens on the local record.
TEST_P(LobbyRoadTest, ALoginReplyThatIsNotJsonLeadsToTheLobbyAsAFailedLogin) {
    if (!server) GTEST_SKIP() << "it is about the server's reply";
    server->On(
        "/auth/login",
        [](auto&, const std::string&) {
            return GameServerDouble::Reply{200, "<html>Sign in to the Wi-Fi</html>"};
        },
        false);
    LaunchToLobby();
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Net_Login")));
    EXPECT_TRUE(Logged("Net_Login finish. IsSuccess? : False"));
    EXPECT_EQ(rt::Scenes::Current().activeName(), "Lobby");
}

INSTANTIATE_TEST_SUITE_P(, LobbyRoadTest, ::testing::Values(false, true), [](const auto& info) {
    return info.param ? "WithAServer" : "WithoutAServer";
});

}  // namespace
}  // namespace lark::test
