#include "data/DataManager.h"
#include "data/DefineValues.h"
#include "data/GlobalDataStorage.h"
#include "framework/popup/PopupManager.h"
#include "lobby/start/ForceUpdatePopup.h"
#include "lobby/start/GameStart.h"
#include "lobby/start/LoginScene.h"
#include "net/records/VersionData.h"
#include "runtime/core/World.h"
#include "tests/lobby/LobbyTest.h"

namespace lark::test {
namespace {

using ::testing::HasSubstr;

class LoginBoundariesTest : public LobbyTest {
protected:
    static LoginScene& Title() { return *rt::World::Current().Find<LoginScene>(); }
};

// Only a server version above the game's own asks for an update; the same one says nothing.
TEST_F(LoginBoundariesTest, TheUpdateNoticeComesOnlyForANewerVersion) {
    LaunchToTitle();
    const int own = 10203;
    DefineValues::Version = own;
    const struct {
        int server;
        bool notice;
    } cases[] = {{own - 1, false}, {own, false}, {own + 1, true}};
    for (const auto& [server, notice] : cases) {
        PopupManager::Instance()->ClearAll();
        RunFrames(1);
        Title().OnVersionChecked({.version = server, .title = "t", .message = "m"});
        EXPECT_EQ(PopupOf<ForceUpdatePopup>() != nullptr, notice) << server << " against " << own;
    }
}

// A level asked for at launch goes straight into play when it is stored, from the first to the
// last; one past the store, or none at all, is an error line and the lobby.
TEST_F(LoginBoundariesTest, ALevelAskedForAtLaunchIsPlayedOnlyWhenStored) {
    int last = 0;
    {
        LaunchToTitle();
        last = DataManager::LevelData().MaxLevel();
        ASSERT_GT(last, 1);
        runtime().Quit();
        Restart();
    }
    const struct {
        int level;
        bool plays;
    } cases[] = {{1, true}, {last, true}, {last + 1, false}, {0, false}};
    for (const auto& [level, plays] : cases) {
        SCOPED_TRACE(level);
        LaunchGame(level);
        ASSERT_TRUE(Reaches(plays ? "Ingame" : "Lobby"));
        if (plays) {
            EXPECT_EQ(GlobalDataStorage::Instance()->loadLevelData->gid, level);
        } else {
            EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr("Level " + std::to_string(level) +
                                                                  " is not stored")));
        }
        runtime().Quit();
        Restart();
    }
}

}  // namespace
}  // namespace lark::test
