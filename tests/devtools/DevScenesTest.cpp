/*
 * Drives the developer scenes and the lobby's developer panel through the running game, against a
 * tools server double that holds level 1. Most tests launch to the title with a start scene
 * installed, tap Start and wait until that scene is reached. They then press buttons or call
 * handlers, and check the popups, the scene, the stored data and the fetches the double recorded.
 * Fetches and scene changes take frames to finish, so their results are awaited before they are
 * checked.
 */
#include "board/model/TileSlot.h"
#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/level/GameLevelDataContainer.h"
#include "data/player/LifeSystem.h"
#include "devtools/cheat/IngameCheat.h"
#include "devtools/lobby/AutoTestLobby.h"
#include "devtools/lobby/LobbyDevPanel.h"
#include "devtools/scenes/TestScenes.h"
#include "framework/scene/CustomSceneManager.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/episode/select/UIEpisodeSelectWindow.h"
#include "lobby/popups/LevelStartPopup.h"
#include "lobby/start/LoginScene.h"
#include "services/analytics/AppEventManager.h"
#include "tests/support/FakeAnalytics.h"
#include "lobby/popups/LifePopups.h"
#include "runtime/core/Scenes.h"
#include "runtime/core/World.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Text.h"
#include "tests/devtools/DevToolsTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;

class DevScenesTest : public DevToolsTest {
protected:
    // From the title into the developer scene named, as --start-scene does.
    void StartIn(const std::string& scene, const std::string& reached = {}) {
        // Takes the place of the fixture's own install, which names no start scene, and has to
        // come before Start is tapped.
        Install(scene);
        LaunchToTitle();
        Tap("Start");
        ASSERT_TRUE(Reaches(reached.empty() ? scene : reached));
        RunFrames(2);
    }
    template <class T>
    static T& Find() {
        // A missing component throws, which ends the test with a message in place of a null
        // dereference in the caller.
        T* found = rt::World::Current().Find<T>();
        if (!found) throw std::runtime_error("Not in the scene");
        return *found;
    }
    // Only fills the field; the tests then call the handler that reads it.
    static void Type(std::string_view field, const std::string& text) {
        rt::World::Current().FindByName(field)->Get<rt::InputField>()->SetText(text);
    }
};

TEST_F(DevScenesTest, TheStartSceneFollowsTheTitleInPlaceOfTheLobby) {
    const struct {
        const char* scene;
        const char* reached;
    } cases[] = {{"_2_Lobby_AutoTest", "_2_Lobby_AutoTest"},
                 {"TestBlocks", "TestBlocks"},
                 {"CoverFlowSample", "CoverFlowSample"},
                 // Not entered from the lobby: it waits a second and goes there.
                 {"Loading", "Lobby"}};
    for (const auto& [scene, reached] : cases) {
        // Drops the hooks and the scene of the previous case, so that the next start scene is
        // installed into a fresh game.
        Restart();
        StartIn(scene, reached);
    }
}

TEST_F(DevScenesTest, TheAutoTestLobbyKeepsTheFetchedLevelAndStartsTheLevelItShows) {
    StartIn("_2_Lobby_AutoTest");
    // The lobby asks for level 1 by itself on entry; the reply comes some frames later, and the
    // checks below need it.
    ASSERT_TRUE(Await([] {
        const auto& fetched = DataManager::LevelData().lastDownloadedLevelData;
        return fetched && fetched->gid == 1;
    }));
    ASSERT_EQ(tools.fetches().size(), 1u);
    EXPECT_EQ(tools.fetches()[0].gid, 1);
    EXPECT_FALSE(tools.fetches()[0].sandbox);
    EXPECT_EQ(TextOf("PlayLevelNo"), "1");

    Tap("LevelStart");
    auto* start = PopupOf<LevelStartPopup>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->textTitle->text, "LEVEL 1");
    CloseAllPopups();

    // No life: the bonus life first, and the level start once it has closed.
    DataManager::UserInfo().lifeData->life_count = 0;
    // The count was written straight into the player's data, so the life system is updated before
    // the next tap depends on it.
    LifeSystem::Instance()->UpdateLifeInfo();
    Tap("LevelStart");
    RunSeconds(1);
    ASSERT_NE(PopupOf<BonusLifePopup>(), nullptr);
    Popup()->Close();
    ASSERT_TRUE(Await([] { return PopupOf<LevelStartPopup>() != nullptr; }));
    EXPECT_EQ(PopupOf<LevelStartPopup>()->textTitle->text, "LEVEL 1");
}

TEST_F(DevScenesTest, ThePickersButtonsFetchFromTheSandboxAndPlayWhatComes) {
    StartIn("_2_Lobby_AutoTest");
    int buttons = 0;
    // Counts the picker's buttons by name. LevelStart has the same prefix but belongs to the
    // lobby, so it is left out.
    for (const rt::Button* button : rt::World::Current().FindAll<rt::Button>()) {
        if (button->gameObject().name.starts_with("Level") &&
            button->gameObject().name != "LevelStart") {
            ++buttons;
        }
    }
    EXPECT_EQ(buttons, devtools::TestIntro::kLevelButtons);
    EXPECT_TRUE(CustomSceneManager::IS_FROM_TEST_LOBBY);
    EXPECT_EQ(TextOf("Loading"), devtools::TestIntro::kWaiting);

    auto& picker = Find<devtools::TestIntro>();
    // Neither 0 nor a word may get as far as a request. The waiting text stays, and the fetch
    // counts further down would be too high if one had been sent.
    Type("InputLevel", "0");
    picker.GoLevel();  // 0 sends nothing.
    Type("InputLevel", "ten");
    picker.GoLevel();
    RunFrames(5);
    EXPECT_EQ(TextOf("Loading"), devtools::TestIntro::kWaiting);

    Tap("Level12");  // The server has no level 12: the picker stays, and says it is loading.
    // The lobby's own fetch on entry was the first, so level 12 makes the second.
    ASSERT_TRUE(Await([this] { return tools.fetches().size() == 2; }));
    ASSERT_TRUE(Await([this] { return !TakeErrors().empty(); }));
    EXPECT_EQ(TextOf("Loading"), devtools::TestIntro::kLoading);
    EXPECT_EQ(rt::Scenes::Current().activeName(), "_2_Lobby_AutoTest");

    // Ending the input with 0 asks for level 1, whereas GoLevel sent nothing for the same text.
    picker.EndInputLevel("0");  // Level 1.
    ASSERT_TRUE(Reaches("Ingame"));
    EXPECT_EQ(GlobalDataStorage::Instance()->loadLevelData->gid, 1);
    EXPECT_TRUE(UILoadingBlocker::Instance()->IsGameStartEffectEnd);
    const std::vector<ToolsServerDouble::Fetch> fetches = tools.fetches();
    ASSERT_EQ(fetches.size(), 3u);
    // Entry 0 is the lobby's fetch, which is not from the sandbox; both of the picker's are.
    EXPECT_EQ(fetches[1].gid, 12);
    EXPECT_TRUE(fetches[1].sandbox);
    EXPECT_EQ(fetches[2].gid, 1);
    EXPECT_TRUE(fetches[2].sandbox);
}

TEST_F(DevScenesTest, TheAutomaticPlayStartsOnlyFromTheCacheAndThenPlaysByItself) {
    StartIn("_2_Lobby_AutoTest");
    auto& panel = Find<devtools::AutoTestPanel>();
    EXPECT_EQ(panel.txtStartLevel->text(), "1");
    EXPECT_EQ(panel.inputTimeScale->text(), "5");

    panel.OnInputStartLevel("500");  // Neither stored nor fetched.
    panel.StartAutoPlay();
    // The cache error is there as soon as the call returns, while the server's comes with its
    // reply. Taking errors also empties the log, so they are gathered in one list across the
    // frames.
    std::vector<std::string> errors = TakeErrors();
    ASSERT_TRUE(Await([&] {  // The tools server has no level 500 either.
        for (std::string& error : TakeErrors()) errors.push_back(std::move(error));
        return errors.size() == 2;
    }));
    EXPECT_THAT(errors, ElementsAre(::testing::HasSubstr("Level 500 is not in the level cache"),
                                    ::testing::HasSubstr("no such level")));
    RunFrames(30);  // Longer than a switch takes.
    EXPECT_EQ(rt::Scenes::Current().activeName(), "_2_Lobby_AutoTest");
    EXPECT_FALSE(devtools::AutoPlayToggle::StartsOn());

    // The start level keeps its last good value, the 500 typed above, even though that level could
    // not be played.
    panel.OnInputStartLevel("x");  // Not a number: unchanged.
    EXPECT_EQ(GlobalDataStorage::Instance()->AutoPlayStartLevel, 500);
    // Level 1 passes the cache check that stopped 500.
    panel.OnInputStartLevel("1");
    panel.StartAutoPlay();
    ASSERT_TRUE(Reaches("Ingame"));
    RunFrames(2);
    // Nobody has switched the toggle in the level: it comes up already on because the panel
    // started the play.
    auto& toggle = Find<devtools::AutoPlayToggle>();
    EXPECT_TRUE(toggle.isOn());
}

TEST_F(DevScenesTest, TheTestBlocksScenePlacesItsBlocksInThePlayersTurn) {
    // The scene plays level 1: without its tutorial, so that the player's turn comes at once.
    Install("TestBlocks");
    LaunchToTitle();
    // Has to fall between the launch, which loads the game info, and the tap on Start, which leads
    // into the level. StartIn leaves no room for this, so its steps are written out here.
    DataManager::GameInfo().tutorialIngameList.clear();
    Tap("Start");
    ASSERT_TRUE(Reaches("TestBlocks"));
    RunFrames(2);
    // The buttons are tapped only once the board has settled into the player's turn.
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn, 3000));
    // Kept to compare after the taps, which must leave this text as it was.
    const std::string timeText = TextOf("Time1");
    EXPECT_EQ(rt::World::Current().FindByName("TestMain"), nullptr);
    for (const char* button : {"TestUFO", "TestRocket", "TestTNT", "MakerRocket", "MakerCover"}) {
        Tap(button);
    }
    // Slots are given as column, then row: (4, 6) is column 4, row 6.
    EXPECT_EQ(Slot(5, 5).code(), "UFO");
    EXPECT_EQ(Slot(4, 5).code(), "R");
    EXPECT_EQ(Slot(4, 6).code(), "T");
    EXPECT_EQ(Slot(2, 2).code(), "R");
    // Two slots hold an R, and this one must carry a matching code as well.
    EXPECT_EQ(Slot(2, 2).Matching_code(), "b1");
    ASSERT_NE(Slot(3, 3).GetConnectedTile(), nullptr);
    EXPECT_EQ(TextOf("Time1"), timeText);  // Nothing shows the countdown.

    // Through the loading scene, back into a level with the same hand-over record.
    Tap("TestLevelStart");
    ASSERT_TRUE(Reaches("Loading"));
    ASSERT_TRUE(Reaches("Ingame"));
}

TEST_F(DevScenesTest, TheLobbyShowsItsDeveloperPanelOnlyWithTheTools) {
    LaunchToLobby();
    const rt::GameObject* panel = rt::World::Current().FindByName("DEV");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeInHierarchy());
    auto& dev = Find<devtools::LobbyDevPanel>();

    // Text that is not a number leaves the player's level at 1.
    Type("InputTestLevelJump", "seven");
    dev.OnLevelJump();
    EXPECT_EQ(DataManager::MyInfo().GetCurrentGameLevel(), 1);
    Type("InputTestLevelJump", "7");
    dev.OnLevelJump();
    EXPECT_EQ(DataManager::MyInfo().GetCurrentGameLevel(), 7);

    // The popup shows the number typed, not the player's current level, which is 7 by now.
    Type("InputTestLevelNum", "12");
    dev.OnStartLevelTest();
    RunSeconds(1);
    ASSERT_NE(PopupOf<LevelStartPopup>(), nullptr);
    EXPECT_EQ(PopupOf<LevelStartPopup>()->textTitle->text, "LEVEL 12");

    // A restart clears the hooks and nothing installs them again here, so this launch runs as a
    // game without developer tools.
    Restart();  // Without the tools.
    LaunchToLobby();
    EXPECT_EQ(rt::World::Current().FindByName("DEV"), nullptr);
}

// The test lobby's picker is made hidden, once; an episode's load lets a title still there go, with
// the launch funnel's step.
TEST_F(DevScenesTest, TheAutoTestLobbysPickerAndEpisodeLoad) {
    StartIn("_2_Lobby_AutoTest");
    auto& lobby = Find<devtools::LobbySceneAutoTest>();
    lobby.OnOpenEpisodeSelect();
    // Kept as a plain pointer, so that the second call can be seen to reuse the same window.
    UIEpisodeSelectWindow* made = lobby.episodeSelectWindow.get();
    ASSERT_NE(made, nullptr);
    EXPECT_FALSE(made->IsOpen());
    lobby.OnOpenEpisodeSelect();
    EXPECT_EQ(lobby.episodeSelectWindow.get(), made) << "made once";

    // There is no screen to switch to in this lobby, so the call ends in one error line.
    lobby.SwitchEpisode(1, 1, true);
    EXPECT_THAT(TakeErrors(), ElementsAre(::testing::HasSubstr("no episode screen")));

    // The fake and the switch for app events are both in place before the load ends, because the
    // funnel step is sent during that call.
    FakeAnalytics analytics;
    AppEventManager::IsAppEventUseOn = true;
    // Stands for a title that is still there when the episode has loaded.
    rt::GameObject::Create("Title").Add<LoginScene>();
    lobby.OnEpisodeLoadDone();
    // The title is gone only after a frame has passed.
    RunFrames(1);
    EXPECT_EQ(rt::World::Current().Find<LoginScene>(), nullptr);
    EXPECT_FALSE(UILoadingBlocker::Instance()->goBlocker->gameObject().activeSelf());
    std::vector<std::string> steps;
    // Collects the STEP value of every event sent, whatever the event. A STEP that held something
    // other than a string would throw here.
    for (const FakeAnalytics::Sent& sent : analytics.sent) {
        for (const platform::EventParameter& parameter : sent.event.parameters) {
            if (parameter.name == "STEP") steps.push_back(std::get<std::string>(parameter.value));
        }
    }
    EXPECT_THAT(steps, ::testing::Contains("03. Loading Resources Finished"));
}

}  // namespace
}  // namespace lark::test
