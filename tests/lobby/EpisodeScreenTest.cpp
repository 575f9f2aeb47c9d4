/*
 * Drives the lobby's episode screen with taps and drags and checks slot states, stored choices,
 * coins and what the server double holds. The helpers build on each other: OpenHome gets past the
 * prologue, TapSlot chooses an offered slot, DropOnArea drags its icon, and Buy joins these steps
 * with the item choice and the cut-scene. They need a launched lobby, and OpenHome comes before
 * the slot helpers. EpisodeRoadTest adds a server that keeps coins and progress, so its tests can
 * quit, restart and compare. Some tests replace EpisodeSeams callbacks to learn that a step was
 * reached without running it.
 */
#include <optional>

#include "data/DataManager.h"
#include "lobby/EpisodeData.h"
#include "lobby/LobbyScene.h"
#include "lobby/episode/EpisodeScreen.h"
#include "lobby/episode/EpisodeSeams.h"
#include "lobby/episode/UIDragDrop.h"
#include "lobby/episode/UIEpisodeDataContainer.h"
#include "lobby/episode/UIEpisodeSlotItem.h"
#include "lobby/episode/UISlotItemSelectWindow.h"
#include "lobby/episode/cutscene/UICutscene.h"
#include "lobby/episode/select/UIEpisodeSelectWindow.h"
#include "data/player/LifeSystem.h"
#include "lobby/episode/EpisodeRewardPopup.h"
#include "lobby/popups/PopUpReview.h"
#include "lobby/tutorial/TutorialManager.h"
#include "net/NetworkClient.h"
#include "net/NetworkDefines.h"
#include "tests/support/GameServerDouble.h"
#include "data/DefineValues.h"
#include "framework/popup/ErrorPopup.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/UILoadingBlocker.h"
#include "level_ui/popups/PopUpLevelSuccess.h"
#include "lobby/popups/LevelStartPopup.h"
#include "runtime/core/World.h"
#include "runtime/render/Camera.h"
#include "tests/support/BoardBench.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LevelPlayer.h"
#include "runtime/input/Input.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Layout.h"
#include "tests/lobby/EpisodeScreenTest.h"

namespace lark::test {

using State = EnumEpisodeSlotState;

UIEpisodeDataContainer& EpisodeScreenTest::Screen() {
    return *EpisodeHome::Instance()->container;
}

// Throws on an unknown index, so no helper goes on with a null slot; the exception fails the
// running test.
UIEpisodeSlotItem& EpisodeScreenTest::Slot(int slotIdx) {
    UIEpisodeSlotItem* slot = Screen().SlotObject(slotIdx);
    if (!slot) throw std::runtime_error("no such slot");
    return *slot;
}

State EpisodeScreenTest::StateOf(int slotIdx) {
    return Slot(slotIdx).currentState();
}

// The first-slot tutorial is taken off the progress list unless the test has set
// playLobbyTutorial. This must happen before Home is tapped, as the tutorial starts there once the
// prologue is done. The asserts end only this helper, not the test that called it.
void EpisodeScreenTest::OpenHome() {
    CloseAllPopups();
    if (!playLobbyTutorial) {
        std::erase(DataManager::UserInfo().tutorialProgressList, Enum_TutorialCode::FirstSlot);
    }
    Tap("Home");
    RunSeconds(1);
    PlayThroughCutscenes();
    RunSeconds(1);
    ASSERT_TRUE(EpisodeHome::Instance()->IsShown());
    ASSERT_NE(Screen().episodeData(), nullptr);
}

// Returns at once when no cut-scene is playing, so it can be called after any step that may start
// one. Otherwise it taps the middle of the screen about every 0.6 seconds, and fails after 100
// taps instead of looping for ever.
void EpisodeScreenTest::PlayThroughCutscenes() {
    for (int taps = 0; taps < 100; ++taps) {
        const UICutscene* cutscene = rt::World::Current().Find<UICutscene>();
        if (!cutscene || !cutscene->isPlaying) return;
        rt::Input::Current().PressPointer(rt::Screen::Current().size() * 0.5f);
        RunFrames(1);
        rt::Input::Current().ReleasePointer();
        RunSeconds(0.6f);
    }
    FAIL() << "the cut-scene does not end";
}

void EpisodeScreenTest::TapSlot(int slotIdx) {
    TapObject(Slot(slotIdx).slotButton->gameObject());
    RunSeconds(0.5f);
}

// Drags the icon from where it stands now to a point on the screen, in six equal moves of one
// frame each. A way of 300 pixels goes in steps of 50, and the last step, 6 / 6, lands on the
// target.
void EpisodeScreenTest::DragTo(int slotIdx, rt::Vec2 to) {
    UIDragDrop& icon = *Slot(slotIdx).dragDrop;
    const rt::Vec2 from = rt::UiScreenPosition(icon.gameObject());
    rt::Input& input = rt::Input::Current();
    input.PressPointer(from);
    RunFrames(1);
    constexpr int kSteps = 6;
    for (int step = 1; step <= kSteps; ++step) {
        input.MovePointer(from + (to - from) * (static_cast<float>(step) / kSteps));
        RunFrames(1);
    }
    // Read while the pointer is still down: this is the glow at the end of the drag, before the
    // release drops the icon.
    glowedOnArrival = icon.targetDropArea->IsGlowing();
    input.ReleasePointer();
    RunSeconds(0.5f);
}

void EpisodeScreenTest::DropOnArea(int slotIdx) {
    DragTo(slotIdx, rt::UiScreenPosition(Slot(slotIdx).dragDrop->targetDropArea->gameObject()));
}

// Buys an offered slot, from the tap to the end of its cut-scene. A demolition slot is bought by
// the drop itself and ignores the item; the others open the window, where the item, counted from
// zero, is tapped and confirmed. With too few coins the drop leaves the state at
// IconSelectConfirm, and the second assert ends the helper.
void EpisodeScreenTest::Buy(int slotIdx, int item) {
    TapSlot(slotIdx);
    ASSERT_EQ(StateOf(slotIdx), State::IconSelectConfirm);
    DropOnArea(slotIdx);
    if (Slot(slotIdx).MySlotInfo()->IsDemolitionSlot()) return PlayThroughCutscenes();
    ASSERT_EQ(StateOf(slotIdx), State::ItemSelectable);
    TapItem(item);
    Tap("Confirm");
    RunSeconds(1);
    PlayThroughCutscenes();
}

void EpisodeScreenTest::TapItem(int item) {
    Tap(rt::Format("Item{0}", item));
    RunSeconds(0.3f);
}

// The choice as the progress keeps it: -1 before the purchase, then the item's index plus one, so
// item 2 is stored as 3. An index past the stored list makes at() throw.
int EpisodeScreenTest::Stored(int slotIdx) {
    return DataManager::EpisodeProgress().CurrentEpisodeProgressInfo().selectedSlotItems.at(
        slotIdx);
}

namespace {

using ::testing::ElementsAre;

TEST_F(EpisodeScreenTest, HomeShowsTheFirstEpisodeAfterItsPrologueWithTheFirstSlotAlone) {
    LaunchToLobby();
    bool played = false;
    // The replacement plays nothing and must report the end of the scene itself through onEnd.
    EpisodeSeams::PlayCutscene = [&played](const CutsceneDataContainer& scene,
                                           const std::function<void()>& onEnd) {
        played = scene.cutsceneID == 100111;
        onEnd();
    };
    OpenHome();
    EXPECT_TRUE(played) << "the prologue";
    EXPECT_TRUE(DataManager::EpisodeProgress().CurrentEpisodeProgressInfo().isProloguePlayed);
    EXPECT_THAT(Screen().slotPriority, ElementsAre(1001101));
    EXPECT_EQ(StateOf(0), State::IconActivated);
    for (int slot = 1; slot < 7; ++slot) EXPECT_EQ(StateOf(slot), State::NotActivated) << slot;
    EXPECT_TRUE(Slot(1).decorationImage->gameObject().activeSelf()) << "the crates stand";

    // Home again plays no prologue.
    played = false;
    Tap("Home");
    Tap("Home");
    RunSeconds(1);
    EXPECT_FALSE(played);
}

TEST_F(EpisodeScreenTest, ADecorationIsDraggedChosenBoughtAndChangedForFree) {
    LaunchToLobby();
    // The sofa costs 30, so 100 coins leave 70 after the purchase, and the later changes keep it
    // at 70.
    DataManager::MyInfo().coin = 100;
    OpenHome();
    TapSlot(0);
    ASSERT_EQ(StateOf(0), State::IconSelectConfirm);
    // Let go short of the area: nothing happens.
    const UIDragDrop& icon = *Slot(0).dragDrop;
    const rt::Vec2 area = rt::UiScreenPosition(icon.targetDropArea->gameObject());
    const rt::Vec2 rest = rt::UiScreenPosition(icon.gameObject());
    DragTo(0, rest + (area - rest) * 0.2f);
    EXPECT_EQ(StateOf(0), State::IconSelectConfirm);
    EXPECT_FALSE(glowedOnArrival);
    DropOnArea(0);
    EXPECT_TRUE(glowedOnArrival);
    ASSERT_EQ(StateOf(0), State::ItemSelectable);
    UISlotItemSelectWindow& window = *Screen().slotSelectWindow;
    EXPECT_TRUE(window.IsShown());
    EXPECT_EQ(Slot(0).decorationImage->sprite.name, "10011011_img") << "item 0 is shown at once";
    TapItem(2);
    EXPECT_EQ(Slot(0).decorationImage->sprite.name, "10011013_img");
    EXPECT_EQ(Stored(0), -1) << "a preview only";
    EXPECT_EQ(DataManager::MyInfo().GetCoin(), 100);
    Tap("Confirm");
    RunSeconds(1);
    PlayThroughCutscenes();
    EXPECT_EQ(StateOf(0), State::ItemSelected);
    EXPECT_EQ(Stored(0), 3);
    EXPECT_EQ(DataManager::MyInfo().GetCoin(), 70);
    EXPECT_EQ(TextOf("Coins"), "70");
    // The crates come next, alone: a demolition slot is offered by itself.
    EXPECT_THAT(Screen().slotPriority, ElementsAre(1001102));

    // The bought sofa: its window opens on the chosen item, and a change costs nothing.
    TapSlot(0);
    // A bought slot has no icon to drag: one tap goes straight to the item window.
    ASSERT_EQ(StateOf(0), State::ItemSelectable);
    EXPECT_EQ(window.MarkedItem(), 2);
    TapItem(0);
    Tap("Confirm");
    RunSeconds(1);
    EXPECT_EQ(Stored(0), 1);
    EXPECT_EQ(DataManager::MyInfo().GetCoin(), 70);
    EXPECT_EQ(Slot(0).decorationImage->sprite.name, "10011011_img");

    // A cancelled change puts the chosen item back.
    TapSlot(0);
    TapItem(1);
    Tap("Cancel");
    RunSeconds(1);
    EXPECT_EQ(StateOf(0), State::ItemSelected);
    EXPECT_EQ(Slot(0).decorationImage->sprite.name, "10011011_img");
    EXPECT_EQ(Stored(0), 1);
}

TEST_F(EpisodeScreenTest, TooFewCoinsKeepTheIconAndShowTheWayToTheLevels) {
    LaunchToLobby();
    // One coin short of the price of 30, then exactly the price. The second drop needs no new tap
    // on the slot, since the refused one left it at IconSelectConfirm, and the coins count as they
    // are at the moment of the drop.
    DataManager::MyInfo().coin = 29;
    OpenHome();
    TapSlot(0);
    DropOnArea(0);
    EXPECT_EQ(StateOf(0), State::IconSelectConfirm);
    EXPECT_TRUE(LobbyScene::Instance()->startButtonArrow->activeSelf());
    EXPECT_EQ(Stored(0), -1);
    DataManager::MyInfo().coin = 30;
    DropOnArea(0);
    EXPECT_EQ(StateOf(0), State::ItemSelectable);
    EXPECT_FALSE(LobbyScene::Instance()->startButtonArrow->activeSelf());
}

TEST_F(EpisodeScreenTest, TappingAnotherSlotWhileOneIsChosenOnlyPutsItBack) {
    LaunchToLobby();
    DataManager::MyInfo().coin = 500;
    OpenHome();
    // The sofa and then the crates are each offered alone; only after both are several slots open,
    // as the two taps below need.
    Buy(0, 0);
    Buy(1, 0);
    EXPECT_EQ(Stored(1), 1) << "the crates are cleared at the drop";
    EXPECT_FALSE(Slot(1).decorationImage->gameObject().activeSelf());
    EXPECT_EQ(StateOf(1), State::NotActivated);
    EXPECT_EQ(Screen().slotPriority.size(), 3u) << "at most three offers";
    TapSlot(2);
    ASSERT_EQ(StateOf(2), State::IconSelectConfirm);
    TapSlot(3);
    EXPECT_EQ(StateOf(2), State::IconActivated);
    EXPECT_EQ(StateOf(3), State::IconActivated) << "the tap only put the other back";
}

// The placement rule on five slots: A (group 1, head, unbought), B (1, 1), C (2, head, bought),
// D (2, 1), E (3, 2).
TEST_F(EpisodeScreenTest, SlotsAreOfferedByGroupAndOrder) {
    LaunchToLobby();
    OpenHome();
    UIEpisodeDataContainer& screen = Screen();
    EpisodeData& data = *screen.episodeData();
    const int groups[][2] = {{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 2}};
    data.listDecorationSlots.resize(5);
    for (int i = 0; i < 5; ++i) {
        data.listDecorationSlots[i].priority_1 = groups[i][0];
        data.listDecorationSlots[i].priority_2 = groups[i][1];
        // Every slot is made an ordinary one first, as the shipped second slot, the crates, is a
        // demolition slot and would change the result.
        data.listDecorationSlots[i].slotCategory = 0;
        data.listDecorationSlots[i].SelectDecorationItem(i == 2 ? 0 : -1);
    }
    // The data was changed behind the screen, so the offers have to be worked out again by an
    // explicit call. A is unbought and holds back B; C is bought and lets D through; E has nothing
    // before it in group 3, though its order is 2. That leaves slots 1, 4 and 5.
    screen.UpdateSlotPriority();
    EXPECT_THAT(screen.slotPriority, ElementsAre(1001101, 1001104, 1001105));
    // With category 1, A becomes a demolition slot and pushes D and E off the list.
    data.listDecorationSlots[0].slotCategory = 1;
    screen.UpdateSlotPriority();
    EXPECT_THAT(screen.slotPriority, ElementsAre(1001101));
    for (auto& slot : data.listDecorationSlots) slot.SelectDecorationItem(0);
    screen.UpdateSlotPriority();
    EXPECT_TRUE(screen.slotPriority.empty());
}

}  // namespace
}  // namespace lark::test

namespace lark::test {
namespace {

// With the game server's double, which keeps the coins.
class EpisodeRoadTest : public EpisodeScreenTest {
protected:
    // The coins are set on the server because the login brings its count to the client. This has
    // to happen before the test launches the lobby, and under the id the test device logs in with.
    EpisodeRoadTest() {
        server.ServeTheLobby();
        server.EditDevice("test-device", [](GameServerDouble::Device& device) {
            device.coins = 700;
        });
    }
    // Restart runs while the server member still exists, since members are destroyed only after
    // this body has ended.
    ~EpisodeRoadTest() override {
        Restart();
        NetworkDefines::NET_SERVER_ADDR.clear();
    }

    GameServerDouble::Device OnServer() const { return server.device("test-device"); }
    // Waits until the server has every request the device has made.
    void AwaitServer() {
        // An idle network is not enough: failed requests are held in a queue of their own, which
        // has to be empty too.
        ASSERT_TRUE(Await([] {
            return Client().networkCore().IsIdle() &&
                   Client().networkCore().GetFailedMsgQSize() == 0;
        }));
    }
    static NetworkClient& Client() { return *NetworkClient::Instance(); }

    GameServerDouble server;
};

TEST_F(EpisodeRoadTest, TheLastDecorationEndsTheEpisodeWithOneRewardAndOpensTheNext) {
    LaunchToLobby();
    ASSERT_EQ(DataManager::MyInfo().GetCoin(), 700) << "the server's coins come with the login";
    EXPECT_THAT(DataManager::UserInfo().tutorialProgressList,
                ElementsAre(Enum_TutorialCode::FirstSlot));
    int tutorials = 0;
    // Counts the calls instead of running the tutorial; the purchases below go on without it.
    EpisodeSeams::StartLobbyTutorial = [&tutorials] { ++tutorials; };
    playLobbyTutorial = true;
    // Indexed by slot, counted from zero; the progress keeps each item plus one, which gives the
    // 3, 1, 2, 1, 3, 2, 1 compared after the restart.
    const std::vector<int> items{2, 0, 1, 0, 2, 1, 0};
    OpenHome();
    EXPECT_EQ(tutorials, 1) << "the first slot's tutorial, once the prologue is done";
    // The code is checked too, because the next episode fills the list with its own offers once it
    // opens.
    while (!Screen().slotPriority.empty() && Screen().episodeData()->EpisodeCode() == 10011) {
        // The last two digits of the id count slots from one: 1001104 gives index 3.
        const int slot = Screen().slotPriority.front() % 100 - 1;
        Buy(slot, items[slot]);
        RunSeconds(1);
    }
    // The clear show, then the reward.
    ASSERT_TRUE(Await([] { return PopupOf<EpisodeRewardPopup>() != nullptr; }));
    RunSeconds(2);
    // Taken after the last purchase and before Claim, so the reward's 100 coins can be told apart
    // from the prices.
    const int before = DataManager::MyInfo().GetCoin();
    int prices = 0;
    for (const auto& slot : Screen().episodeData()->listDecorationSlots) prices += slot.price;
    EXPECT_EQ(before, 700 - prices);
    Tap("Claim");
    RunSeconds(1);
    EXPECT_EQ(DataManager::MyInfo().GetCoin(), before + 100);
    EXPECT_GT(LifeSystem::Instance()->UnlimitedLifeTimeLeft(), 3500);
    ASSERT_TRUE(Await([] { return PopupOf<PopUpReview>() != nullptr; }));
    Tap("Later");
    ASSERT_TRUE(Await([] {
        return Screen().episodeData() && Screen().episodeData()->EpisodeCode() == 10012;
    }));
    RunSeconds(1);
    EXPECT_EQ(DataManager::EpisodeProgress().currentEpisodeCode, 10012);
    EXPECT_THAT(Screen().slotPriority, ElementsAre(1001201)) << "the fence alone";
    AwaitServer();
    const GameServerDouble::Device device = OnServer();
    EXPECT_THAT(device.cleared, ElementsAre(10011));
    EXPECT_THAT(device.prologues, ElementsAre(10011, 10012));
    EXPECT_EQ(device.slotItems.size(), 7u);
    // The server double holds the item's index, 2, where the client's progress keeps 3 for the
    // same choice.
    EXPECT_EQ(device.slotItems.at(1001101), 2);
    EXPECT_EQ(device.coins, DataManager::MyInfo().GetCoin()) << "the reward came with the clear";
    EXPECT_EQ(device.AppliedTo("/episode/save"), 7);

    // A new run finds all as it was left.
    runtime().Quit();
    Restart();
    LaunchToLobby();
    OpenHome();
    EXPECT_EQ(Screen().episodeData()->EpisodeCode(), 10012);
    EXPECT_FALSE(PopupOf<EpisodeRewardPopup>()) << "one reward";
    const EpisodeProgressInfo* first = DataManager::EpisodeProgress().Find(10011);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsThisEpisodeCleared());
    EXPECT_EQ(first->selectedSlotItems, (std::vector<int>{3, 1, 2, 1, 3, 2, 1}));
    EXPECT_EQ(tutorials, 1);
}

}  // namespace
}  // namespace lark::test

namespace lark::test {
namespace {


// Turns board cells into screen points through the main camera, then presses, moves and releases
// without a frame in between.
void SwapByPointer(Coordi from, Coordi to) {
    const auto onScreen = [](Coordi cell) {
        return rt::Camera::Main().WorldToScreen(
            BoardBench::Slot(cell.col, cell.row).gameObject().position());
    };
    rt::Input::Current().PressPointer(onScreen(from));
    rt::Input::Current().MovePointer(onScreen(to));
    rt::Input::Current().ReleasePointer();
}

// The road of a first start, as far as Home goes: a level won, Home decorated by pointer, the
// episode finished and the next one opened; a restart finds it all as it was left.
TEST_F(EpisodeRoadTest, AFirstStartWinsALevelDecoratesHomeAndARestartFindsAllAsLeft) {
    LaunchToLobby();
    CloseAllPopups();
    DataManager::GameInfo().tutorialIngameList.clear();
    *DataManager::LevelData().GetLevelData(1) = EasyLevel(1);
    Tap("Start");
    Tap("Play");
    ASSERT_TRUE(Reaches("Ingame"));
    ASSERT_TRUE(Await(LevelPlayer::IsPlayersTurn));
    SwapByPointer({3, 1}, {2, 1});
    ASSERT_TRUE(Await([] { return PopupOf<PopUpLevelSuccess>() != nullptr; }));
    RunSeconds(2);
    Tap("NextOrOk");
    ASSERT_TRUE(Await([] { return PopupOf<LevelStartPopup>() != nullptr; }));
    Tap("Close");
    ASSERT_TRUE(Reaches("Lobby"));
    // The lobby may be reached before the switch to it has ended, so both are awaited.
    ASSERT_TRUE(Await([] { return !SceneController::IsSwitching(); }));
    CloseAllPopups();
    EXPECT_EQ(DataManager::UserInfo().GetCurrentGameLevel(), 2);

    // The first-slot tutorial leads the first purchase, and ends on the start button.
    playLobbyTutorial = true;
    OpenHome();
    ASSERT_NE(TutorialManager::Instance(), nullptr);
    EXPECT_TRUE(TutorialManager::Instance()->IsTutorialInProgress());
    Buy(0, 1);
    EXPECT_EQ(Stored(0), 2);
    EXPECT_TRUE(TutorialManager::Instance()->IsTutorialInProgress()) << "the start button is left";
    Tap("Start");
    RunSeconds(1);
    EXPECT_FALSE(TutorialManager::Instance()->IsTutorialInProgress());
    EXPECT_THAT(DataManager::UserInfo().tutorialProgressList, ::testing::IsEmpty());
    // Start opens the level's popup, as at the beginning of this test; it has to go before slots
    // are tapped again.
    CloseAllPopups();
    // A change of the sofa, for nothing.
    const int coins = DataManager::MyInfo().GetCoin();
    TapSlot(0);
    TapItem(2);
    Tap("Confirm");
    RunSeconds(1);
    EXPECT_EQ(Stored(0), 3);
    EXPECT_EQ(DataManager::MyInfo().GetCoin(), coins);
    while (!Screen().slotPriority.empty() && Screen().episodeData()->EpisodeCode() == 10011) {
        // Item 0 throughout, so after the restart the choices read 3 for the sofa and 1 for the
        // six others.
        Buy(Screen().slotPriority.front() % 100 - 1, 0);
        RunSeconds(1);
    }
    ASSERT_TRUE(Await([] { return PopupOf<EpisodeRewardPopup>() != nullptr; }));
    RunSeconds(2);
    Tap("Claim");
    ASSERT_TRUE(Await([] { return PopupOf<PopUpReview>() != nullptr; }));
    Tap("Later");
    ASSERT_TRUE(Await([] {
        return Screen().episodeData() && Screen().episodeData()->EpisodeCode() == 10012;
    }));
    AwaitServer();
    const int left = DataManager::MyInfo().GetCoin();
    EXPECT_EQ(OnServer().coins, left);
    EXPECT_THAT(OnServer().cleared, ElementsAre(10011));
    EXPECT_THAT(OnServer().tutorialProgressList, ::testing::IsEmpty()) << "told at the end";

    runtime().Quit();
    Restart();
    LaunchToLobby();
    EXPECT_EQ(DataManager::MyInfo().GetCoin(), left);
    EXPECT_EQ(DataManager::UserInfo().GetCurrentGameLevel(), 2);
    OpenHome();
    EXPECT_EQ(Screen().episodeData()->EpisodeCode(), 10012);
    EXPECT_EQ(PopupOf<EpisodeRewardPopup>(), nullptr);
    EXPECT_EQ(DataManager::EpisodeProgress().Find(10011)->selectedSlotItems,
              (std::vector<int>{3, 1, 1, 1, 1, 1, 1}));
    EXPECT_THAT(Screen().slotPriority, ElementsAre(1001201));

    // Back to the first episode through the picker: a finger drags it to the middle and taps
    // its Enter.
    Tap("Episodes");
    RunSeconds(1);
    UIEpisodeSelectWindow* picker = rt::World::Current().Find<UIEpisodeSelectWindow>();
    ASSERT_TRUE(picker && picker->IsOpen());
    const rt::Vec2 screen = rt::Screen::Current().size();
    rt::Vec2 at = screen * 0.5f;
    rt::Input& input = rt::Input::Current();
    input.PressPointer(at);
    RunFrames(1);
    // Ten moves to the right of 3 percent of the width each: on a screen 1080 wide, 32.4 pixels a
    // step and 324 in all. That brings the earlier episode to the middle.
    for (int step = 0; step < 10; ++step) {
        at.x += 0.3f * screen.x / 10;
        input.MovePointer(at);
        RunFrames(1);
    }
    input.ReleasePointer();
    RunSeconds(1.5f);
    UIEpisodeSelectCell* first = nullptr;
    for (const auto& cell : picker->coverFlow->cells) {
        auto* episode = dynamic_cast<UIEpisodeSelectCell*>(cell.get());
        // A cell may be of another type or have no episode to show, so both are checked before the
        // code is read.
        if (episode && episode->Info() && episode->Info()->episodeCode == 10011) first = episode;
    }
    ASSERT_NE(first, nullptr);
    TapObject(*first->buttonEnterEnabled);
    ASSERT_TRUE(Await([] {
        return Screen().episodeData() && Screen().episodeData()->EpisodeCode() == 10011;
    }));
    RunSeconds(1);
    EXPECT_FALSE(picker->IsOpen());
    EXPECT_EQ(PopupOf<EpisodeRewardPopup>(), nullptr) << "a cleared episode rewards once";
    AwaitServer();
    EXPECT_EQ(OnServer().episodeCode, 10011);
}

}  // namespace
}  // namespace lark::test

namespace lark::test {
namespace {

// The picker's switch to an episode whose package is not there: the blocker it raised closes, and
// the player is told; the episode on the screen stays.
TEST_F(EpisodeScreenTest, AnEpisodeThatCannotBeLoadedClosesTheBlockerAndSaysSo) {
    LaunchToLobby();
    OpenHome();
    int closed = 0;
    EpisodeSeams::CloseEpisodeSelect = [&closed] { ++closed; };
    // SwitchEpisode is called here without the picker, so the test raises the blocker that the
    // picker would have raised.
    UILoadingBlocker::Instance()->ShowLoadingBlocker(false);
    // The numbers 9 and 1 make the package name episodedata009-1, which the logged error has to
    // contain.
    LobbyScene::Instance()->SwitchEpisode(9, 1, true);
    RunSeconds(1);
    EXPECT_THAT(TakeErrors(), ElementsAre(::testing::HasSubstr("episodedata009-1")));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(UILoadingBlocker::Instance()->goBlocker->gameObject().activeSelf());
    ASSERT_NE(PopupOf<ErrorPopup>(), nullptr);
    EXPECT_EQ(DataManager::EpisodeProgress().currentEpisodeCode, 10011);
}

}  // namespace
}  // namespace lark::test

namespace lark::test {
namespace {

// The drag measures in canvas units, whatever the screen's size, and after it changes.
TEST_F(EpisodeScreenTest, TheIconDropsOnItsAreaAtEverySizeOfTheScreen) {
    LaunchToLobby();
    DataManager::MyInfo().coin = 1000;
    OpenHome();
    const std::pair<int, int> kSizes[] = {{1080, 1920}, {540, 960}, {720, 1600}};
    int slot = 0;
    // The second size halves the first; the third has another shape, 9 to 20 instead of 9 to 16.
    for (const auto& [width, height] : kSizes) {
        rt::Screen::Current().Resize(width, height);
        RunFrames(2);
        const int offered = Screen().slotPriority.front() % 100 - 1;
        TapSlot(offered);
        ASSERT_EQ(StateOf(offered), State::IconSelectConfirm) << width;
        // Well past the area, by canvas units: no drop. Pixels taken for units would stop short
        // on it on a smaller screen.
        const UIDragDrop& icon = *Slot(offered).dragDrop;
        const rt::Vec2 area = rt::UiScreenPosition(icon.targetDropArea->gameObject());
        const rt::Vec2 rest = rt::UiScreenPosition(icon.gameObject());
        // The drop point lies at 1.7 times the way from rest to area. With a canvas scale of one
        // half, pixels read as units would count as only 0.85 of the way.
        DragTo(offered, area + (area - rest) * 0.7f);
        EXPECT_EQ(StateOf(offered), State::IconSelectConfirm) << width;
        DropOnArea(offered);
        EXPECT_TRUE(glowedOnArrival) << width;
        EXPECT_EQ(DefineValues::CanvasScaleFactor,
                  LobbyScene::Instance()->gameObject().GetInParents<rt::Canvas>()->scaleFactor())
            << width;
        // A demolition slot is already bought by the drop. For the others item 0 is shown as soon
        // as the window opens, so Confirm alone buys it and 1 is stored.
        if (!Slot(offered).MySlotInfo()->IsDemolitionSlot()) {
            ASSERT_EQ(StateOf(offered), State::ItemSelectable) << width;
            Tap("Confirm");
            RunSeconds(1);
        }
        PlayThroughCutscenes();
        EXPECT_GE(Stored(offered), 1) << width;
        ++slot;
    }
    // The variable slot counts finished sizes and is not a slot index: one purchase for each size.
    EXPECT_EQ(slot, 3);
}

}  // namespace
}  // namespace lark::test
