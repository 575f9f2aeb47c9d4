/*
 * Starts auto play from the stored start level and follows it into the level scene. LoadData must
 * run first, since the start looks the level up in the cache that it fills.
 */
#include "devtools/autoplay/AutoPlayStart.h"

#include "board/model/IngameDataStorage.h"
#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "framework/scene/KeepAlive.h"
#include "framework/scene/SceneController.h"
#include "lobby/LobbyScene.h"
#include "runtime/core/Scenes.h"
#include "tests/support/LevelTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AutoPlayStartTest : public LevelTest {
protected:
    // Returns nothing because ASSERT_TRUE needs a void function; a failure leaves this helper but
    // not the test that called it.
    void LoadData() {
        RegisterLevelScene();
        RegisterLobbyScene();
        EnsureKeepAliveRoot();
        DataManager::Instance()->InitAllData();
        ASSERT_TRUE(RunUntil([] { return DataManager::Instance()->IsReady(); }));
    }
};

// The start used to switch to the level scene with whatever record the hand-over held.
TEST_F(AutoPlayStartTest, StartsNothingForALevelThatIsNotCached) {
    LoadData();
    GlobalDataStorage::Instance()->AutoPlayStartLevel = 999;
    EXPECT_FALSE(devtools::StartAutoPlay());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Level 999 is not in the level cache")));
    // Gives a switch that was started by mistake sixty frames to show itself.
    RunFrames(60);
    EXPECT_FALSE(SceneController::IsSwitching());
    EXPECT_EQ(GlobalDataStorage::Instance()->loadLevelData, nullptr);
    EXPECT_NE(rt::Scenes::Current().activeName(), "Ingame");
}

TEST_F(AutoPlayStartTest, PlaysTheStartLevelByItself) {
    LoadData();
    DataManager::GameInfo().tutorialIngameList.clear();  // Level 2 teaches; the player knows it.
    GlobalDataStorage::Instance()->AutoPlayStartLevel = 2;
    GlobalDataStorage::Instance()->AutoPlayTimeScale = 3;
    ASSERT_TRUE(devtools::StartAutoPlay());
    EXPECT_EQ(runtime().clock().timeScale, 3);
    EXPECT_EQ(GlobalDataStorage::Instance()->loadLevelData->gid, 2);
    ASSERT_TRUE(Reaches("Ingame"));
    // The scene can be active before its record is loaded, so both the storage and the record are
    // awaited.
    ASSERT_TRUE(RunUntil([] {
        const IngameDataStorage* level = IngameDataStorage::Instance();
        return level && level->loadedLevelData;
    }));
    EXPECT_EQ(IngameDataStorage::Instance()->loadedLevelData->gid, 2);
    // Two moves fewer are awaited, which shows that play goes on after the first turn.
    const int moves = Moves();
    // No finger touches the board.
    EXPECT_TRUE(RunUntil([&] { return Moves() <= moves - 2; }, 60 * 120));
}

}  // namespace
}  // namespace lark::test
