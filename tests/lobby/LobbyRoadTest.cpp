#include <chrono>

#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/player/LifeSystem.h"
#include "framework/scene/SceneController.h"
#include "lobby/LobbyScene.h"
#include "lobby/map/Stage.h"
#include "lobby/map/UIStageListController.h"
#include "lobby/popups/LevelStartPopup.h"
#include "lobby/popups/PopUpRandomLevelStart.h"
#include "lobby/topbar/UILifeTimer.h"
#include "runtime/core/Scenes.h"
#include "runtime/core/World.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Text.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/BoardBench.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LevelPlayer.h"

namespace lark::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// One move wins it.
LevelData EasyLevel(int gid) {
    LevelData level = LevelFromPicture(R"(
        b1 b1 b2 b1 b3
        b4 b5 b4 b4 b5)");
    level.gid = gid;
    level.goal_data = "b1_3";
    level.move = 1;
    return level;
}
constexpr Swap kWinningMove{{3, 1}, {2, 1}};

class LobbyRoadTest : public LobbyTest {
protected:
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

    // From the lobby's map, through the level start popup, into level 1 and a win.
    void PlayLevelOneFromTheMap() {
        DataManager::LevelData().levelDataList.front() = std::make_shared<LevelData>(EasyLevel(1));
        LevelBall* ball = Map().GetLevelBall(1, 1);
        ASSERT_NE(ball, nullptr);
        EXPECT_EQ(ball->currentState(), LEVEL_BALL_STATE::NOW);
        RunSeconds(1);
        TapObject(ball->gameObject());
        auto* popup = PopupOf<LevelStartPopup>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->targetLevel(), 1);
        EXPECT_THAT(Texts(), Contains("LEVEL 1"));
        Tap("Play");
        ASSERT_TRUE(Reaches("Ingame"));
        EXPECT_EQ(GlobalDataStorage::Instance()->loadLevelData->gid, 1);
        ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
        Drag(kWinningMove);
        ASSERT_TRUE(Reaches("Lobby"));
        ASSERT_TRUE(RunUntil([] { return !SceneController::IsSwitching(); }));
        RunFrames(2);
    }
};

TEST_F(LobbyRoadTest, AFirstAndASecondStartGoFromTheTitleIntoALevelAndBackToTheMap) {
    LaunchToLobby();
    // The first entry of the day offers the daily gift; the store is never ready, so no starter
    // pack follows.
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->gameObject().name, "PopUpDailyGift");
    CloseAllPopups();
    EXPECT_EQ(TextOf("Hearts"), "5");
    PlayLevelOneFromTheMap();
    EXPECT_EQ(Popup(), nullptr) << "the gift is offered once a day";
    EXPECT_NE(Map().GetLevelBall(1, 1), nullptr);

    runtime().Quit();
    Restart();
    LaunchToLobby();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Map().GetLevelBall(1, 1)->currentState(), LEVEL_BALL_STATE::NOW);
    PlayLevelOneFromTheMap();
}

TEST_F(LobbyRoadTest, TheExtraLevelSpendsALifeAndTheTimerCountsItBack) {
    LaunchToLobby();
    CloseAllPopups();
    DataManager::MyInfo().LevelJump(DataManager::LevelData().MaxLevel() + 1);
    SceneController::SwitchScene(EnumSceneNames::Ingame);  // Out and back, for a fresh entry.
    GlobalDataStorage::Instance()->loadLevelData = std::make_shared<LevelData>(EasyLevel(1));
    ASSERT_TRUE(Reaches("Ingame"));
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    Drag(kWinningMove);
    ASSERT_TRUE(Reaches("Lobby"));
    RunSeconds(1);
    // Level 21 is the first of stage 2, seen for the first time.
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->gameObject().name, "PopUpNewStage");
    RunSeconds(3.5f);
    EXPECT_EQ(Popup(), nullptr) << "the reveal closes itself";

    ASSERT_TRUE(rt::World::Current().FindByName("ExtraLevel"));
    Tap("ExtraLevel");
    auto* extra = PopupOf<PopUpRandomLevelStart>();
    ASSERT_NE(extra, nullptr);
    ASSERT_NE(extra->targetLevelData(), nullptr);
    EXPECT_EQ(GlobalDataStorage::Instance()->loadLevelData, extra->targetLevelData());
    EXPECT_THAT(Texts(), Contains("Extra LEVEL"));
    Tap("Play");
    ASSERT_TRUE(Reaches("Ingame"));
    // Without a server the start is parked and reported as failed; the level starts all the same.
    EXPECT_THAT(TakeErrors(), ElementsAre("level start failed"));
    EXPECT_EQ(LifeSystem::Instance()->CurrentLifeCount(), 4);

    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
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

}  // namespace
}  // namespace lark::test
