/*
 * Checks the cut-scene window and the episode picker on their own, each created under a bare
 * object in the lobby instead of being reached through Home. Small builders make cut-scenes and
 * episode records, and pointer helpers tap and drag as a finger would, running frames so that the
 * views react. Time is part of most checks: a tap or an end counts differently before and after an
 * animation has run, so the waits between steps matter. Later fixtures add a local game server, to
 * count the requests that entering an episode sends, and a shot helper for pictures.
 */
#include <algorithm>
#include <memory>
#include <set>

#include "data/config/GameOptionInfo.h"
#include "framework/ui/UILoadingBlocker.h"
#include "net/NetworkDefines.h"
#include "lobby/episode/cutscene/UICutscene.h"
#include "lobby/episode/select/UIEpisodeSelectWindow.h"
#include "runtime/core/World.h"
#include "runtime/input/Input.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "services/packages/AssetBundle.h"
#include "services/texts/DownloadTexture.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/FakeAnalytics.h"
#include "tests/support/GameServerDouble.h"
#include "tests/support/OffscreenShots.h"

namespace lark::test {
namespace {

// Makes one script line per entry, so Lines({2, 0}) gives "line1" at position 2 and "line2" at
// position 0, and Lines({}) gives a cut-scene without lines. Tests read these texts back from the
// balloon to tell which line is showing.
CutsceneDataContainer Lines(std::vector<std::uint8_t> sides) {
    CutsceneDataContainer cutscene;
    cutscene.cutsceneID = 7;
    for (std::size_t i = 0; i < sides.size(); ++i) {
        cutscene.cutsceneScripts.push_back({"line" + std::to_string(i + 1), "Speaker",
                                            EnumCharacter::m_smile, sides[i]});
    }
    return cutscene;
}

// Each entry of `choices` is one slot's chosen item, with -1 for a slot that has none yet: {1, 2,
// 1} is a finished episode and {1, -1} one still under way.
std::shared_ptr<EpisodeProgressInfo> Episode(int code, std::vector<int> choices) {
    auto info = std::make_shared<EpisodeProgressInfo>();
    info->episodeCode = code;
    info->selectedSlotItems = std::move(choices);
    return info;
}

bool BlockerUp() {
    return UILoadingBlocker::Instance()->goBlocker->gameObject().activeInHierarchy();
}

// Gives each test a launched lobby with its popups closed and a fresh object to hang windows on.
// `cutscene` stays null until a test creates the window, so Line() may be called only after that.
class EpisodeViewsTest : public LobbyTest {
protected:
    void SetUp() override {
        LaunchToLobby();
        CloseAllPopups();
        scene = &rt::GameObject::Create("EpisodeViews");
    }

    // Taps the middle of the screen, where the cut-scene's tap area lies.
    void TapScreen() {
        const rt::Vec2 screen = rt::Screen::Current().size();
        rt::Input::Current().Tap(screen * 0.5f);
        RunFrames(2);
    }
    std::string Line() const { return cutscene->uiCharacterSpeaking->messageText->text; }

    // 10011 decorated in full, 10012 begun, 10021 beyond the final episode and not shipped.
    UIEpisodeSelectWindow& OpenPicker(UIEpisodeSelectWindow::SwitchAction onSwitch) {
        // Both settings are static and are put in place before the window fills its cells. With
        // 10012 as the final code, 10021 lies beyond it and shows as locked. The check takes
        // number and sub-number, the pair that entering 10011 reports as 1 and 1.
        GameOptionInfo::FinalEpisodeCode = 10012;
        UIEpisodeSelectCell::isDownloadedEpisode = [](int no, int sub) {
            return no == 1 && (sub == 1 || sub == 2);
        };
        UIEpisodeSelectWindow& window = CreateEpisodeSelectWindow(*scene);
        window.OpenEpisodeSelectWindow(
            {Episode(10011, {1, 2, 1}), Episode(10012, {1, -1}), Episode(10021, {-1, -1})},
            std::move(onSwitch));
        RunFrames(2);
        return window;
    }
    // Finds a cell by the episode it shows, not by its place in the flow. It never returns null: a
    // cell of another type makes the reference cast throw, and an episode no cell shows ends in
    // the exception below.
    static UIEpisodeSelectCell& CellOf(const UIEpisodeSelectWindow& window, int code) {
        for (const auto& cell : window.coverFlow->cells) {
            auto& episode = dynamic_cast<UIEpisodeSelectCell&>(*cell);
            if (episode.Info()->episodeCode == code) return episode;
        }
        throw std::runtime_error("no cell shows that episode");
    }
    static float CentreIndex(const UIEpisodeSelectWindow& window) {
        return window.coverFlow->layout->CurrentIndex;
    }
    // A finger drags from the middle by that share of the screen's width, in small steps.
    void DragBy(float share) {
        // The sign of `share` gives the direction. On a screen 540 wide, -0.3 takes the pointer
        // from 270 to 108 in ten moves of 16.2, with a frame after each so that the flow sees a
        // moving finger and not a jump.
        const rt::Vec2 screen = rt::Screen::Current().size();
        rt::Vec2 at = screen * 0.5f;
        rt::Input& input = rt::Input::Current();
        input.PressPointer(at);
        RunFrames(1);
        for (int step = 0; step < 10; ++step) {
            at.x += share * screen.x / 10;
            input.MovePointer(at);
            RunFrames(1);
        }
        input.ReleasePointer();
        RunFrames(1);
    }

    rt::GameObject* scene = nullptr;  // In the lobby's scene.
    UICutscene* cutscene = nullptr;
};

TEST_F(EpisodeViewsTest, ACutsceneShowsItsLinesTapByTapAndItsFollowUpAfterItCloses) {
    FakeAnalytics analytics;
    AppEventManager::IsAppEventUseOn = true;
    // Collects the STEP values in the order they were sent, passing over events of other names. It
    // reads the list anew on each call, so the same lambda gives one step after the start and two
    // after the end.
    const auto funnelSteps = [&] {
        std::vector<std::string> steps;
        for (const FakeAnalytics::Sent& sent : analytics.sent) {
            if (sent.event.name != "INITIAL_LAUNCH_FUNNEL_OBJ") continue;
            for (const platform::EventParameter& parameter : sent.event.parameters) {
                if (parameter.name == "STEP") steps.push_back(std::get<std::string>(parameter.value));
            }
        }
        return steps;
    };
    cutscene = &CreateCutsceneWindow(*scene);
    int ended = 0;
    ASSERT_TRUE(cutscene->PlayCutscene(Lines({2, 0, 1}), [&] { ++ended; }));
    EXPECT_TRUE(cutscene->blocker->enabled());
    EXPECT_EQ(funnelSteps(), std::vector<std::string>{"00.Cutscene Started"});
    // The lobby below takes no tap while it plays.
    const auto inCutscene = [&] {
        // The element hit may be a deep child of the window, so the loop climbs through its
        // parents until it meets the window or runs out. No hit at all gives null at once and
        // counts as outside.
        const rt::UiElement* hit = rt::Canvas::ElementAt(rt::Screen::Current().size() * 0.5f);
        for (const rt::GameObject* at = hit ? &hit->gameObject() : nullptr; at; at = at->parent()) {
            if (at == &cutscene->gameObject()) return true;
        }
        return false;
    };
    EXPECT_TRUE(inCutscene());
    RunSeconds(0.5f);
    TapScreen();  // The letterbox is still closing: nothing.
    EXPECT_EQ(cutscene->nCurrentCutsceneIdx, 0);
    // Together with the wait before, this makes about 1.1 seconds since the start: the letterbox
    // has closed and the first line has begun, but it is not yet ready to be tapped on.
    RunSeconds(0.6f);
    EXPECT_EQ(Line(), "line1");
    TapScreen();  // The line is still coming in.
    EXPECT_EQ(Line(), "line1");
    RunSeconds(0.4f);
    // A tap on the balloon itself, where a player taps first.
    TapObject(*cutscene->gameObject().FindChild("BalloonPanel"));
    EXPECT_EQ(Line(), "line2");
    RunSeconds(0.5f);
    TapScreen();
    EXPECT_EQ(Line(), "line3");
    TapScreen();  // The last line: any tap closes, even while it comes in.
    EXPECT_TRUE(cutscene->isClosing);
    EXPECT_EQ(ended, 0);
    // The follow-up belongs to the end of the closing, not to the tap. It has not run 0.9 seconds
    // after the last tap, and has run exactly once some 0.2 seconds later.
    RunSeconds(0.9f);
    EXPECT_EQ(ended, 0);
    RunSeconds(0.2f);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(funnelSteps(), (std::vector<std::string>{"00.Cutscene Started", "01.Cutscene Ended"}));
    EXPECT_FALSE(cutscene->isPlaying);
    EXPECT_FALSE(cutscene->gameObject().activeSelf());
    EXPECT_FALSE(cutscene->blocker->enabled());
    EXPECT_FALSE(inCutscene());
}

TEST_F(EpisodeViewsTest, ASpeakerStandsOnTheRightOnlyForPositionTwoWithTheBalloonMirroredOnTheLeft) {
    cutscene = &CreateCutsceneWindow(*scene);
    ASSERT_TRUE(cutscene->PlayCutscene(Lines({2, 0, 1}), {}));
    const float middle = static_cast<float>(rt::Screen::Current().width()) / 2;
    // The rounds match the sides 2, 0 and 1 given above, so both 0 and 1 must come out on the
    // left. The wait in each round lets the line finish coming in; a tap made earlier would not
    // lead to the next one.
    for (const bool right : {true, false, false}) {
        RunSeconds(1.5f);
        const UICharacterSpeaking& panel = *cutscene->uiCharacterSpeaking;
        const float x = rt::UiScreenPosition(panel.characterImage->gameObject()).x;
        EXPECT_EQ(x > middle, right) << Line();
        EXPECT_EQ(panel.IsMirrored(), !right) << Line();
        EXPECT_EQ(panel.characterImage->sprite.name, "character_m_smile");
        TapScreen();
    }

    // A speaker without a picture keeps the one before.
    CutsceneDataContainer unknown = Lines({0});
    unknown.cutsceneScripts[0].type = static_cast<EnumCharacter>(99);
    // The third tap above was on the last line and started the closing. The window has to finish
    // that before it is asked to play again.
    RunSeconds(1.5f);
    ASSERT_TRUE(cutscene->PlayCutscene(unknown, {}));
    RunSeconds(1.5f);
    EXPECT_EQ(cutscene->uiCharacterSpeaking->characterImage->sprite.name, "character_m_smile");
}

TEST_F(EpisodeViewsTest, NoCutsceneOpensWithoutLinesOrForASlotBoughtBefore) {
    cutscene = &CreateCutsceneWindow(*scene);
    struct Case {
        const char* what;
        UICutscene* window;
        CutsceneDataContainer cutscene;
        bool bought;
    };
    // Each case breaks a single condition: no lines, a slot already bought, or a null window. In
    // the last one the checks below still look at the real window, which must stay shut as well.
    const Case cases[] = {{"no lines", cutscene, Lines({}), false},
                          {"bought", cutscene, Lines({0}), true},
                          {"no window", nullptr, Lines({0}), false}};
    for (const Case& c : cases) {
        int ended = 0;
        EXPECT_FALSE(PlayCutscene(c.window, c.cutscene, c.bought, [&] { ++ended; })) << c.what;
        RunSeconds(2);
        EXPECT_FALSE(cutscene->isPlaying) << c.what;
        EXPECT_FALSE(cutscene->gameObject().activeSelf()) << c.what;
        EXPECT_EQ(ended, 0) << c.what;  // Going on is the caller's.
    }
    // The same call with a window, a line and an unbought slot does open, which shows that the
    // refusals come from the cases and not from the setup.
    EXPECT_TRUE(PlayCutscene(cutscene, Lines({0}), false, {}));
}

TEST_F(EpisodeViewsTest, EachCutsceneEndRunsOneFollowUp) {
    cutscene = &CreateCutsceneWindow(*scene);
    std::vector<int> ran;
    // With nothing playing, the action runs at once and the call returns true. During a cut-scene
    // it returns false and keeps the action for an end.
    EXPECT_TRUE(cutscene->AddNextOrPlay([&] { ran.push_back(0); }));
    EXPECT_EQ(ran, std::vector<int>{0});

    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(cutscene->PlayCutscene(Lines({0}), {}));
        // Both actions are added during the first play, yet its end runs just the first of them;
        // the second waits for the end of the next play. With the one run at the start, `ran`
        // holds 2 entries after round 0 and 3 after round 1.
        if (round == 0) {
            EXPECT_FALSE(cutscene->AddNextOrPlay([&] { ran.push_back(1); }));
            EXPECT_FALSE(cutscene->AddNextOrPlay([&] { ran.push_back(2); }));
        }
        RunSeconds(1.5f);
        TapScreen();
        RunSeconds(1.2f);
        EXPECT_EQ(ran.size(), static_cast<std::size_t>(round + 2));
    }
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
}

TEST_F(EpisodeViewsTest, PickerCellsShowTheirEpisodes) {
    bool entered = false;
    UIEpisodeSelectWindow& window = OpenPicker([&](int, int, bool) { entered = true; });
    struct Case {
        int code;
        bool clear, locked;
    };
    // 10011 has an item in every slot and so is clear, 10012 still has a -1, and 10021 is past the
    // final code and so is locked.
    for (const Case& c : {Case{10011, true, false}, Case{10012, false, false},
                          Case{10021, false, true}}) {
        const UIEpisodeSelectCell& cell = CellOf(window, c.code);
        // No texts for these keys: the title says so, the description is empty.
        EXPECT_EQ(cell.textTitle->text, "Coming Soon");
        EXPECT_EQ(cell.textDesc->text, "");
        EXPECT_EQ(cell.completeObj->activeSelf(), c.clear) << c.code;
        EXPECT_EQ(cell.lockObj->activeSelf(), c.locked) << c.code;
        EXPECT_THAT(cell.dtEpisodeImage->lastAddress(),
                    ::testing::EndsWith("episode_data/EpisodeSelectImages/Img_episode_" +
                                        std::to_string(c.code) + ".png"));
        EXPECT_FALSE(cell.downloadSlider->gameObject().activeSelf());
        // The picker opens with 10011 in the centre. 10012 is not locked, but its Enter is dead
        // too while it stands at the side.
        EXPECT_EQ(cell.buttonEnterEnabled->activeSelf(), c.code == 10011) << c.code;
        EXPECT_EQ(cell.buttonEnterDisabled->activeSelf(), c.code != 10011) << c.code;
    }
    // The locked episode's Enter is dead even in the centre.
    window.coverFlow->SelectCellIndex(2);
    RunSeconds(1.2f);
    EXPECT_FALSE(CellOf(window, 10021).buttonEnterEnabled->activeSelf());
    EXPECT_TRUE(CellOf(window, 10021).buttonEnterDisabled->activeSelf());
    TapObject(*CellOf(window, 10021).buttonEnterDisabled);
    EXPECT_FALSE(entered);
    EXPECT_FALSE(BlockerUp());
    EXPECT_FALSE(CellOf(window, 10021).downloadSlider->gameObject().activeSelf());
}

TEST_F(EpisodeViewsTest, AFingerChoosesAnEpisodeByDragOrTapAndEntersIt) {
    struct Case {
        int width, height;
        bool resize;
    };
    // Two screen sizes, then a window that is already open when the screen changes its shape. The
    // same share of the width must move the flow by one episode in all three.
    for (const Case c : {Case{540, 960, false}, Case{1080, 1920, false}, Case{540, 960, true}}) {
        rt::Screen::Current().Resize(c.width, c.height);
        std::vector<std::tuple<int, int, bool>> entered;
        UIEpisodeSelectWindow& window = OpenPicker([&](int no, int sub, bool user) {
            entered.emplace_back(no, sub, user);
        });
        if (c.resize) {
            rt::Screen::Current().Resize(720, 1500);
            RunFrames(2);
        }
        // A drag to the left by a third of the screen brings the next episode in.
        DragBy(-0.3f);
        EXPECT_FLOAT_EQ(CentreIndex(window), 1) << c.width;
        RunSeconds(1.2f);
        // A tap on the previous one brings it back.
        TapObject(*CellOf(window, 10011).gameObject().FindChild("EpisodeTitle"));
        EXPECT_FLOAT_EQ(CentreIndex(window), 0) << c.width;
        RunSeconds(1.2f);
        // Enter counts only on the centre cell at rest: not while a finger moves it.
        UIEpisodeSelectCell& first = CellOf(window, 10011);
        // Puts the cell slightly off the centre and calls the click directly, as if the flow were
        // still moving. The click must neither enter nor raise the blocker; after one more frame a
        // real tap counts again.
        first.FlowIndexOffset = 0.02f;
        first.OnClick();
        EXPECT_TRUE(entered.empty());
        EXPECT_FALSE(BlockerUp());
        RunFrames(1);
        TapObject(*CellOf(window, 10011).buttonEnterEnabled);
        EXPECT_EQ(entered, (std::vector<std::tuple<int, int, bool>>{{1, 1, true}})) << c.width;
        EXPECT_TRUE(BlockerUp());
        // The switch action here just records its arguments, so nothing would take down the
        // blocker that Enter raised. It is closed by hand and the window destroyed, so that the
        // next size starts afresh.
        UILoadingBlocker::Instance()->CloseLoadingBlocker();
        window.gameObject().DestroyNow();
    }
}

TEST_F(EpisodeViewsTest, TheBlockerEnterRaisedClosesWhenTheLoadEndsFailedOrNot) {
    for (const bool loads : {true, false}) {
        std::function<void(bool)> answer;
        std::vector<int> loading;
        UIEpisodeSelectWindow& window = OpenPicker([&](int no, int sub, bool user) {
            // The loader keeps `done` instead of calling it, which leaves the load open until the
            // test answers. That way the blocker can be seen both during the load and after it.
            SwitchEpisode(no, sub, user, [&](int loadNo, int loadSub, std::function<void(bool)> done) {
                loading = {loadNo, loadSub};
                answer = std::move(done);
            });
        });
        TapObject(*CellOf(window, 10011).buttonEnterEnabled);
        EXPECT_EQ(loading, (std::vector<int>{1, 1}));
        EXPECT_TRUE(BlockerUp());
        RunSeconds(2);
        ASSERT_TRUE(answer);
        answer(loads);
        RunSeconds(1);
        EXPECT_FALSE(BlockerUp()) << loads;
        // A load that worked closes the picker; a failed one leaves it open, for another choice,
        // under the connection popup. Popup() is tested before its name is read because there may
        // be none, and that counts as false, as expected after a success.
        EXPECT_EQ(window.IsOpen(), !loads);
        EXPECT_EQ(Popup() && Popup()->gameObject().name == "PopUpConnectionLost", !loads);
        CloseAllPopups();
        window.gameObject().DestroyNow();
    }
}

TEST_F(EpisodeViewsTest, EnteringAnEpisodeNotOnTheDeviceOfflineShowsSoAndFetchesNothing) {
    UIEpisodeSelectWindow& window = OpenPicker({});
    UIEpisodeSelectCell& cell = CellOf(window, 10021);
    window.coverFlow->SelectCellIndex(2);
    RunSeconds(1.2f);

    device.reachable = false;
    cell.OnClick();  // Enter itself does not look at the lock; the dead look takes no tap.
    EXPECT_TRUE(cell.downloadSlider->gameObject().activeSelf());
    // The slider is full although nothing was fetched, so its value alone does not tell offline
    // from finished; the text does.
    EXPECT_FLOAT_EQ(cell.downloadSlider->value(), 1);
    EXPECT_EQ(cell.downloadProgressText->text, "Offline");
    EXPECT_FALSE(BlockerUp());

    // What a download shows on its way and at its end.
    cell.OnProgress(0.999f);
    EXPECT_EQ(cell.downloadProgressText->text, "99%");
    AssetBundle package;
    cell.OnCompleteDownload(&package);
    EXPECT_FALSE(cell.downloadSlider->gameObject().activeSelf());
}

TEST_F(EpisodeViewsTest, TheBackKeyClosesThePicker) {
    UIEpisodeSelectWindow& window = OpenPicker({});
    // Dragging is switched on with the opening and off with the closing, and the test checks both
    // ends.
    EXPECT_TRUE(window.coverFlow->dragEnabled);
    rt::Input::Current().ReleaseBackKey();
    RunFrames(2);
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(window.coverFlow->dragEnabled);
}

// With the game server's double on the loopback.
class EpisodeSwitchServerTest : public EpisodeViewsTest {
protected:
    // The answers are set up in the constructor because the test framework runs it before SetUp,
    // which already launches to the lobby and needs the server then.
    EpisodeSwitchServerTest() {
        server.ServeTheLobby();
        server.On(
            "/episode/move",
            [](auto&, const std::string&) {
                return GameServerDouble::Reply{200, R"({"result":true})"};
            },
            false);
    }
    // This body runs before the `server` member is destroyed, so the client's connections are gone
    // by the time the server shuts down. The address is static and outlives the fixture, so it is
    // cleared to keep later tests from calling a server that no longer exists.
    ~EpisodeSwitchServerTest() override {
        Restart();  // Closes the client's connections, for which the server would wait.
        NetworkDefines::NET_SERVER_ADDR.clear();
    }
    int Moves() const {
        return static_cast<int>(std::ranges::count_if(
            server.requests(), [](const auto& request) { return request.path.ends_with("/episode/move"); }));
    }

    GameServerDouble server;
};

TEST_F(EpisodeSwitchServerTest, EnteringAnEpisodeTellsTheServerOnce) {
    // The loader reports success at once, inside the call, so the test is about the request alone
    // and not about loading.
    UIEpisodeSelectWindow& window = OpenPicker([](int no, int sub, bool user) {
        SwitchEpisode(no, sub, user,
                      [](int, int, std::function<void(bool)> done) { done(true); });
    });
    TapObject(*CellOf(window, 10011).buttonEnterEnabled);
    ASSERT_TRUE(Await([&] { return Moves() > 0; }));
    // The wait above ends at the first request. These two seconds leave room for a second one,
    // which the exact count would then catch.
    RunSeconds(2);
    EXPECT_EQ(Moves(), 1);
    // Reads the last request received, so this also relies on nothing else being sent after the
    // move.
    EXPECT_THAT(server.requests().back().body, ::testing::HasSubstr(R"("episodeCode":10011)"));
    EXPECT_FALSE(window.IsOpen());
    EXPECT_FALSE(BlockerUp());
}

// Pictures of the cut-scene and the picker, for a person to look at.
class EpisodeViewsScreenshotsTest : public EpisodeViewsTest {
protected:
    EpisodeViewsScreenshotsTest() { shots_.Open(runtime()); }
    static const rt::GameObject* Part(const rt::GameObject& root, std::string_view name) {
        return root.FindChild(name);
    }

    OffscreenShots shots_{temp.path() / "shots"};
};

TEST_F(EpisodeViewsScreenshotsTest, TheCutsceneOnBothSidesAndMidReveal) {
    cutscene = &CreateCutsceneWindow(*scene);
    // Position 2 comes first and 0 second, which gives a picture with the speaker on the right and
    // then one on the left.
    CutsceneDataContainer lines = Lines({2, 0});
    lines.cutsceneScripts[0].characterName = "Mira";
    lines.cutsceneScripts[0].textKey = "This old house needs a little love.";
    lines.cutsceneScripts[1].characterName = "Tobin";
    lines.cutsceneScripts[1].type = EnumCharacter::ep1_client;
    lines.cutsceneScripts[1].textKey = "Then let us start with the garden!";
    ASSERT_TRUE(cutscene->PlayCutscene(lines, {}));
    const rt::GameObject& root = cutscene->gameObject();
    RunSeconds(1.1f);  // The letterbox has closed and the first line is coming in.
    shots_.Shoot("cutscene_mid_reveal",
                 {Part(root, "LetterboxTop"), Part(root, "LetterboxBottom")});
    RunSeconds(1);
    shots_.Shoot("cutscene_speaker_right",
                 {Part(root, "LetterboxBottom"), Part(root, "BalloonPanel"), Part(root, "NamePlate")});
    TapScreen();
    RunSeconds(1);
    shots_.Shoot("cutscene_speaker_left",
                 {Part(root, "LetterboxTop"), Part(root, "BalloonPanel"), Part(root, "NamePlate")});
}

TEST_F(EpisodeViewsScreenshotsTest, ThePickerWithAnEpisodeLockedAndOffline) {
    UIEpisodeSelectWindow& window = OpenPicker({});
    RunSeconds(1);
    shots_.Shoot("picker_first", {Part(CellOf(window, 10011).gameObject(), "EnterLive"),
                                  Part(CellOf(window, 10011).gameObject(), "EpisodeClear")});
    window.coverFlow->SelectCellIndex(2);
    RunSeconds(1.2f);
    // Set after the first picture and before the click, since the click is what makes the cell
    // show that it is offline.
    device.reachable = false;
    UIEpisodeSelectCell& locked = CellOf(window, 10021);
    locked.OnClick();
    RunFrames(1);
    EXPECT_EQ(locked.downloadProgressText->text, "Offline");
    shots_.Shoot("picker_locked_offline",
                 {Part(locked.gameObject(), "LockBody"), Part(locked.gameObject(), "EnterDead")});
}

}  // namespace
}  // namespace lark::test
