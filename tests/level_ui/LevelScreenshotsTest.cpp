#include <cstdlib>
#include <memory>

#include "level_ui/popups/IngamePopups.h"
#include "level_ui/popups/LevelFailPopups.h"
#include "level_ui/popups/PopUpLevelSuccess.h"
#include "runtime/sdl/Window.h"
#include "tests/support/LevelTest.h"

namespace lark::test {
namespace {

// Pictures of the HUD and of every popup of a level, drawn off-screen, for a person to look at:
// into $LARKSPIRE_SHOTS when it is set, else into the test's temporary folder. Each picture must
// show something besides the board's background, so a popup that draws nothing fails here.
class LevelScreenshotsTest : public LevelTest {
protected:
    LevelScreenshotsTest() {
        if (const char* folder = std::getenv("LARKSPIRE_SHOTS")) folder_ = folder;
        std::filesystem::create_directories(folder_);
        OpenWindow();
    }
    void OpenWindow() {
        window_ =
            &runtime().AddSystem<rt::sdl::Window>(rt::sdl::WindowOptions{"Shots", 540, 960, true});
    }
    void Shoot(const std::string& name) {
        const rt::sdl::Screenshot shot = window_->Capture();
        ASSERT_TRUE(shot.WritePng(folder_ / (name + ".png"))) << name;
        int lit = 0;
        for (int y = 0; y < shot.height; y += 8) {
            for (int x = 0; x < shot.width; x += 8) lit += shot.At(x, y) != shot.At(0, 0);
        }
        EXPECT_GT(lit, 50) << name << " shows nearly nothing";
    }
    template <class T>
    bool Shows() {
        return RunUntil([] { return dynamic_cast<T*>(Popup()) != nullptr; });
    }
    bool ShowsNamed(std::string_view prefix) {
        return RunUntil(
            [prefix] { return Popup() && Popup()->gameObject().name.starts_with(prefix); });
    }
    static LevelData Level(int moves, const char* goals) {
        LevelData level = LevelFromPicture(R"(
            v  v  v  v  v
            b1 b1 b2 b1 b3
            b4 b5 b4 b4 b5)");
        level.move = moves;
        level.goal_data = goals;
        return level;
    }

    std::filesystem::path folder_ = temp.path() / "shots";
    rt::sdl::Window* window_ = nullptr;
};

TEST_F(LevelScreenshotsTest, TheHudAndThePopupsOfALevel) {
    SwitchTo(Level(5, "b1_3/b4_4"));
    ASSERT_TRUE(Shows<PopUpLevelStartSlidePopUp>());
    RunSeconds(1);
    Shoot("start_slide");
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    RunSeconds(1);
    Shoot("hud");
    Manager().BtnPause();
    ASSERT_TRUE(Shows<PopUpOptionIngame>());
    RunSeconds(1);
    Shoot("option");
    Press("Quit");
    ASSERT_TRUE(Shows<PopUpExitIngame>());
    RunSeconds(1);
    Shoot("quit");
}

TEST_F(LevelScreenshotsTest, ThePopupsOfALoss) {
    SwitchTo(Level(1, "b2_9"));
    DataManager::MyInfo().cash = 10;
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    Drag(kFirstMove);
    ASSERT_TRUE(Shows<PopUpLevelFailSlide>());
    RunSeconds(1);
    Shoot("continue");
    Press("Buy");
    ASSERT_TRUE(ShowsNamed("PopUpJewelStore"));
    RunSeconds(1);
    Shoot("jewel_notice");
    Popup()->Close();
    ASSERT_TRUE(Shows<PopUpLevelFailSlide>());
    Press("No thanks");
    ASSERT_TRUE(Shows<PopUpIngameMoveRewardAD>());
    RunSeconds(1);
    Shoot("extra_moves");
    device.reachable = false;
    Press("Watch");
    ASSERT_TRUE(ShowsNamed("PopUpConnectionLost"));
    RunSeconds(1);
    Shoot("connection_lost");
    Popup()->Close();
    ASSERT_TRUE(Shows<PopUpIngameMoveRewardAD>());
    device.reachable = true;
    Press("Watch");
    RunSeconds(0.5f);
    Shoot("advert_overlay");
    ASSERT_TRUE(RunUntil([] { return LevelPlayer::IsPlayersTurn() && Moves() == 3; }));

    IngameDataStorage::Instance()->moveCount.Set(1);
    rt::SeededRandom random(7);
    Drag(LevelPlayer::RandomMove(random));
    ASSERT_TRUE(Shows<PopUpLevelFailSlide>());
    Press("No thanks");
    ASSERT_TRUE(Shows<PopUpLevelRestart>());
    RunSeconds(1);
    Shoot("restart");
}

TEST_F(LevelScreenshotsTest, ThePopupsOfAWin) {
    // The tenth level opens the reward box; the third goes on to the next level's start.
    for (const int gid : {10, 3}) {
        Restart();
        OpenWindow();
        LevelData level = Level(1, "b1_3");
        level.gid = gid;
        SwitchTo(level);
        DataManager::UserInfo().myInfo.current_game_level = gid;
        ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
        Drag(kFirstMove);
        ASSERT_TRUE(Shows<PopUpLevelSuccess>());
        RunSeconds(3);
        Shoot(gid == 10 ? "success_reward" : "success");
    }
    Press("NextOrOk");
    ASSERT_TRUE(ShowsNamed("LevelStartPopup"));
    RunSeconds(1);
    Shoot("level_start");
}

}  // namespace
}  // namespace lark::test
