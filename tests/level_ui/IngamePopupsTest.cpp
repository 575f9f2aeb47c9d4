/*
 * Plays real levels to check the popups shown during them: the start slide, the options and the
 * quit popup. Most tests switch to a level, wait for the player's turn, open the options by the
 * pause button and press further buttons by name. They then look at the popup on show, the stored
 * options, the audio history, the network events or the scene reached. Popups slide in and out
 * over time, so many steps wait for a condition, and several tests act in the gap between two
 * popups.
 */
#include "level_ui/popups/IngamePopups.h"

#include "board/result/LevelResultChecker.h"
#include "data/DefineValues.h"
#include "framework/ui/BackButtonHandler.h"
#include "net/NetworkClient.h"
#include "net/records/Requests.h"
#include "runtime/audio/Audio.h"
#include "tests/support/LevelTest.h"

namespace lark::test {
namespace {

class IngamePopupsTest : public LevelTest {
protected:
    template <class T>
    T* Shown() {
        // Gives null both when no popup is open and when the open one has another type, so it also
        // serves as a condition to wait for.
        return dynamic_cast<T*>(Popup());
    }
    void OpenOptions() {
        // The helper pauses during the player's turn, so it waits out the start of the level
        // first. A failed ASSERT leaves this helper alone; the calling test goes on.
        ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
        Manager().BtnPause();
        ASSERT_TRUE(Shown<PopUpOptionIngame>());
    }
    void OpenQuit() {
        OpenOptions();
        Press("Quit");
        // The quit popup is not there right after the press, hence the wait.
        ASSERT_TRUE(RunUntil([this] { return Shown<PopUpExitIngame>() != nullptr; }));
    }
    // The first move matches three goal pieces, which fly to the panel.
    static LevelData GoalPieceLevel() {
        LevelData level = LevelFromPicture(kTwoMoves);
        level.goal_data = "b1_9";
        return level;
    }
    // The lock on the result popup serves as the sign that pieces are still on their way to the
    // panel.
    static bool PiecesInFlight() { return LevelResultChecker::Instance()->isLockResultPopUp(); }
};

TEST_F(IngamePopupsTest, TheStartSlideNamesTheTaskOfTheMode) {
    const struct {
        int mode;
        const char* goals;
        const char* line;
    } cases[] = {{0, "b1_3", "Collect the Blocks!"},
                 {0, "och_2/b1_3", "Find the strawberries"},
                 {1, "b1_3", "Bring down the flowerpot!"},
                 {2, "b1_3", "Find the Gems!"},
                 {3, "b1_3", "Spread the Grass!"}};
    // Mode 0 takes its line from the goals: with och_2 in front of b1_3 the strawberries are named
    // instead of the blocks. The other modes keep their own line for the same b1_3.
    for (const auto& [mode, goals, line] : cases) {
        // Each case starts from a fresh runtime, so no slide of the case before can be mistaken
        // for this one's.
        Restart();
        LevelData level = LevelFromPicture(kTwoMoves);
        level.game_mode = mode;
        level.goal_data = goals;
        LevelPlayer player(level);
        RunFrames(2);
        auto* slide = Shown<PopUpLevelStartSlidePopUp>();
        ASSERT_TRUE(slide) << mode;
        EXPECT_EQ(slide->txtGameModeDescription->text, line) << mode << goals;
    }
}

TEST_F(IngamePopupsTest, ATapDuringTheDropClosesTheSlideOnce) {
    LevelPlayer player(LevelFromPicture(kTwoMoves));
    RunFrames(5);
    ASSERT_TRUE(Shown<PopUpLevelStartSlidePopUp>());
    rt::Input::Current().Tap({10, 10});
    RunFrames(2);
    EXPECT_FALSE(Popup());
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    Manager().BtnPause();
    ASSERT_TRUE(Shown<PopUpOptionIngame>());
    RunSeconds(4);  // The slide's timer would have fired by now.
    // A second close by the outdated timer would show here, as the options are now the open popup.
    EXPECT_TRUE(Shown<PopUpOptionIngame>());
}

TEST_F(IngamePopupsTest, SoundSwitchedOffStaysOffWhenTheOptionsOpenAgain) {
    SwitchTo(LevelFromPicture(kTwoMoves));
    OpenOptions();
    // The buttons are named after the state they show, so pressing SoundOn switches the sound off
    // and SoundOff is the one visible afterwards.
    Press("SoundOn");
    EXPECT_FALSE(DataManager::LocalOption().Option_SFX);
    EXPECT_EQ(rt::Audio::Current().CategoryVolume("SFX"), 0);
    Press("Resume");
    ASSERT_TRUE(RunUntil([] { return !Popup(); }));

    OpenOptions();
    // The check comes a second after opening, when the popup has had time to set up its buttons
    // and apply the stored option.
    RunSeconds(1);
    EXPECT_TRUE(Popup()->gameObject().FindChild("SoundOff")->activeSelf());
    EXPECT_FALSE(Popup()->gameObject().FindChild("SoundOn")->activeSelf());
    EXPECT_EQ(rt::Audio::Current().CategoryVolume("SFX"), 0);
}

TEST_F(IngamePopupsTest, MusicSwitchedOnDoesNotRestartWhatPlays) {
    SwitchTo(LevelFromPicture(kTwoMoves));
    // The option is changed behind the running music, so the popup has to apply the stored value
    // when it opens.
    DataManager::LocalOption().Option_BGM = false;
    rt::Audio::Current().PlayMusic("BGM_Title");
    OpenOptions();
    RunSeconds(1);
    EXPECT_FALSE(rt::Audio::Current().IsPlaying("BGM_Title"));  // Off stops all.
    rt::Audio::Current().SetMusicEnabled(true);
    rt::Audio::Current().PlayMusic("BGM_Title");
    // Music is playing again while the option is still off. With the history emptied, a restart of
    // the track by the button would appear as a new entry.
    rt::Audio::Current().ClearHistory();
    Press("MusicOff");
    EXPECT_TRUE(DataManager::LocalOption().Option_BGM);
    EXPECT_TRUE(rt::Audio::Current().IsPlaying("BGM_Title"));
    EXPECT_EQ(std::ranges::count(rt::Audio::Current().history(), "BGM_Title"), 0);
}

TEST_F(IngamePopupsTest, TheQuitPopupLeavesForTheLobbyOrTriesAgain) {
    SwitchTo(LevelFromPicture(kTwoMoves));
    device.reachable = false;  // Retry offline reports nothing and still reloads.
    OpenOptions();
    Press("Quit");
    ASSERT_TRUE(RunUntil([this] { return Shown<PopUpExitIngame>() != nullptr; }));
    const rt::Ref<GameManager> before = &Manager();
    Press("Retry");
    // The reload destroys the old manager, so its expired reference together with a player's turn
    // means that the new level is running. The turn alone could still be that of the old level.
    ASSERT_TRUE(RunUntil([&] { return before.Expired() && LevelPlayer::IsPlayersTurn(); }));

    OpenOptions();
    Press("Quit");
    ASSERT_TRUE(RunUntil([this] { return Shown<PopUpExitIngame>() != nullptr; }));
    Press("Leave");
    EXPECT_TRUE(Reaches("Lobby"));
}

// Retry gives the level up: online the server hears of one fail of it, offline of none.
TEST_F(IngamePopupsTest, RetrySendsOneFailCountOnline) {
    for (const bool online : {true, false}) {
        Restart();
        LevelData level = LevelFromPicture(kTwoMoves);
        // The gid lets the test tell that the fail is reported for this level and not just that
        // something was sent.
        level.gid = 4;
        SwitchTo(level);
        std::vector<int> sent;
        NetworkClient::Instance()->networkCore().kept.Add({this, [&sent](const NetEvent& ev) {
                                                               if (const auto* fail =
                                                                       ev.As<Net_LevelFailCount>())
                                                                   sent.push_back(fail->gid);
                                                           }});
        // Set after the switch, so the level itself starts under the same conditions in both
        // passes.
        device.reachable = online;
        OpenOptions();
        Press("Quit");
        ASSERT_TRUE(RunUntil([this] { return Shown<PopUpExitIngame>() != nullptr; }));
        const rt::Ref<GameManager> before = &Manager();
        Press("Retry");
        ASSERT_TRUE(RunUntil([&] { return before.Expired() && LevelPlayer::IsPlayersTurn(); }));
        // The extra second gives a late or repeated report time to arrive, so the comparison
        // covers exactly one fail or none.
        RunSeconds(1);
        EXPECT_EQ(sent, online ? std::vector<int>{4} : std::vector<int>{}) << online;
    }
}

TEST_F(IngamePopupsTest, LeaveTakesNoSwapWhileThePopupSlidesAway) {
    SwitchTo(GoalPieceLevel());
    OpenQuit();
    Press("Leave");
    // Read after the press and before the drag, so a swap that was still accepted would change the
    // number.
    const int moves = Moves();
    Drag(kFirstMove);
    RunFrames(20);
    EXPECT_EQ(Moves(), moves);
    // The move would match goal pieces, so a swap that got through would also show as pieces in
    // flight.
    EXPECT_FALSE(PiecesInFlight());
    EXPECT_TRUE(Reaches("Lobby"));
}

TEST_F(IngamePopupsTest, TheLevelsEndStopsThePiecesInFlight) {
    SwitchTo(GoalPieceLevel());
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    Drag(kFirstMove);
    ASSERT_TRUE(RunUntil(PiecesInFlight));
    // Pieces that landed before the end may have played their sound already; from here on none may
    // be added.
    rt::Audio::Current().ClearHistory();
    // An end that stays in the scene, so that nothing but the end itself stops the flight. One
    // that went on would hand its pooled piece back a second time, an error line.
    Manager().LevelFinish(GAME_FINISH_TYPE::RESTART);
    RunSeconds(3);
    EXPECT_EQ(std::ranges::count(rt::Audio::Current().history(), DefineValues::SFX_UI_GET_GOAL), 0);
}

// The quit popup waits for the option popup to slide away, and the back key reaches the newest
// popup.
TEST_F(IngamePopupsTest, TheBackKeyWhileTheQuitPopupIsOnItsWayStaysInTheLevel) {
    SwitchTo(LevelFromPicture(kTwoMoves));
    BackButtonHandler::Instance()->StartBackButtonEvent();
    OpenOptions();
    Press("Quit");
    // The options have gone and the quit popup has not come yet; the back key is released in this
    // gap.
    ASSERT_FALSE(Popup());
    rt::Input::Current().ReleaseBackKey();
    RunSeconds(2);
    // Two seconds would be enough for the quit popup to appear, so the key has called it off. The
    // level is neither left nor stuck, as the player's turn shows.
    EXPECT_FALSE(Popup());
    EXPECT_TRUE(LevelPlayer::IsPlayersTurn());

    OpenQuit();  // Both popups still come and go as before.
    Press("Leave");
    EXPECT_TRUE(Reaches("Lobby"));
}

}  // namespace
}  // namespace lark::test
