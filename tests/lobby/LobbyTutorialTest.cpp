/*
 * Plays the first-slot tutorial on a small stand-alone screen and checks its steps, spotlight,
 * finger, back-key block and saved progress. The fixture builds tagged buttons that count their
 * taps, and some of them also advance the tutorial as the episode screen would. Steps are numbered
 * from 0 to 4, and one more move ends the run and calls the end callback. Frames have to run
 * between two moves, since two in the same frame count as one. Positions depend on the shared
 * canvas scale, which the fixture rewrites after each resize.
 */
#include "lobby/tutorial/TutorialManager.h"

#include "data/DataManager.h"
#include "data/DefineValues.h"
#include "framework/ui/BackButtonHandler.h"
#include "lobby/tutorial/TutorialCircleBlocker.h"
#include "lobby/tutorial/TutorialFinger.h"
#include "lobby/tutorial/TutorialObjectTag.h"
#include "lobby/tutorial/TutorialStepInfo.h"
#include "lobby/tutorial/Tutorial_FirstSlot.h"
#include "platform/files/Files.h"
#include "runtime/input/Input.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Layout.h"
#include "tests/support/OffscreenShots.h"
#include "tests/support/ServerTest.h"

namespace lark::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace ui = rt::ui;

constexpr auto kFirstSlot = Enum_TutorialCode::FirstSlot;
// The fixture gives the player exactly this many coins, so the offer is just covered and one coin
// less is refused.
constexpr int kPrice = 50;
// An ordinary order for the button's own canvas. The last step replaces it for a while, and the
// first test checks that this value returns.
constexpr int kStartButtonOrder = 5;

// A small episode screen: a background that takes taps, the offered slot, the start button, and
// the select window's confirm button once the slot's icon is dropped. Every object is tagged as
// the episode screen tags its own; each counts its taps.
class LobbyTutorialTest : public ServerTest {
protected:
    // EXPECT is used because ASSERT returns from its function and so cannot stand in a
    // constructor. The manager is created last, once the data is ready and the canvas scale and
    // tagged objects are in place.
    LobbyTutorialTest() {
        EXPECT_TRUE(RunUntil([] { return DataManager::Instance()->IsReady(); }));
        DataManager::MyInfo().coin = kPrice;
        BackButtonHandler::Instance()->StartBackButtonEvent();  // As the lobby does at its entry.
        rt::Canvas& canvas = ui::AddCanvas("EpisodeFixture");
        root_ = &canvas.gameObject();
        ScaleAsTheLobby();
        // Larger than the biggest screen used here, so a tap beside the other buttons lands on it
        // unless the spotlight holds it back.
        AddButton("Background", {.size = {4000, 4000}}, TutorialTarget::None, {0.3f, 0.3f, 0.4f});
        AddButton("Slot", {{-200, 300}, {180, 180}}, TutorialTarget::Slot, {0.9f, 0.5f, 0.2f})
            .onClick.Add({root_, [] { Manager().MoveNextStep(kFirstSlot); }});
        AddButton("StartButton", {{0, -700}, {360, 150}}, TutorialTarget::StartButton,
                  {0.2f, 0.7f, 0.3f})
            .gameObject()
            .Add<rt::Canvas>(kStartButtonOrder);
        TutorialManager::Create();
    }

    // The tag is how the tutorial finds its targets, so a button that a step points at has to be
    // made here before that step begins. The counting listener is added first; callers may add
    // another that moves the tutorial on.
    rt::Button& AddButton(const std::string& name, const ui::Frame& frame, TutorialTarget target,
                          rt::Color color) {
        rt::Button& button = ui::AddButton(*root_, name, frame, "", color);
        auto& tag = button.gameObject().Add<TutorialObjectTag>();
        tag.targetTutorialCode = kFirstSlot;
        tag.target = target;
        button.onClick.Add({root_, [this, name] { ++taps_[name]; }});
        return button;
    }
    // The lobby's canvas writes its scale there.
    void ScaleAsTheLobby() const {
        DefineValues::CanvasScaleFactor = root_->Get<rt::Canvas>()->scaleFactor();
    }
    // The scale is written after the resize and before the frame runs, so that the frame places
    // the spotlight with the new scale.
    void Resize(int width, int height) {
        rt::Screen::Current().Resize(width, height);
        ScaleAsTheLobby();
        RunFrames(1);
    }
    static TutorialManager& Manager() { return *TutorialManager::Instance(); }
    static const TutorialCircleBlocker& Spot() { return Manager().Blocker(); }
    static bool SpotShown() { return Spot().gameObject().activeInHierarchy(); }
    static int Step() { return Manager().FirstSlot().CurrentStep(); }
    // The named object must exist, as the result of the search is used unchecked.
    static rt::Vec2 At(std::string_view name) {
        return rt::UiScreenPosition(*rt::World::Current().FindByName(name));
    }
    // The two frames let a step that the tap asked for take effect before the caller looks at it.
    void TapAt(rt::Vec2 point) {
        rt::Input::Current().Tap(point);
        RunFrames(2);
    }
    void Tap(std::string_view name) { TapAt(At(name)); }
    // The drop that opens the select window, with its confirm button, and tells the tutorial.
    void DropTheIcon() {
        // The confirm button has to exist before the move, because the step that follows places
        // its finger relative to it.
        AddButton("Confirm", {{250, -300}, {260, 120}}, TutorialTarget::SelectConfirm,
                  {0.3f, 0.5f, 0.9f})
            .onClick.Add({root_, [] { Manager().MoveNextStep(kFirstSlot); }});
        Manager().MoveNextStep(kFirstSlot);
        RunFrames(2);
    }
    // From the start to the last step, as the episode screen's road leads there.
    void WalkToTheLastStep() {
        // The callback counts in ends_, so a test can tell one end from none or from two.
        ASSERT_TRUE(Manager().CheckFirstSlotTutorial(TutorialManager::kFirstSlotEpisode, true,
                                                     kPrice, [this] { ++ends_; }));
        RunFrames(1);
        Tap("Slot");
        DropTheIcon();
        Tap("Confirm");
        Manager().MoveNextStep(kFirstSlot);  // The slots offered anew after the cut-scene.
        RunFrames(2);
        ASSERT_EQ(Step(), 4);
    }
    // Each comparison adds 1 or 0, so the sum is the number of tutorial log requests among all
    // that the server received.
    int Sent() const {
        int sent = 0;
        for (const std::string& line : Received()) sent += line.starts_with("//logs/set_tutorial");
        return sent;
    }

    rt::GameObject* root_ = nullptr;
    // Reading a name that was never tapped gives 0, since the map creates the entry on access.
    std::map<std::string, int> taps_;
    int ends_ = 0;
};

// Follows the whole road and checks at each step what is shown and which touches pass. Step 0 has
// an open spotlight, step 1 none, step 2 a finger, and step 4 a spotlight that blocks. At the end
// the block, the sorting order and the saved list are checked.
TEST_F(LobbyTutorialTest, TheFirstSlotIsBoughtStepByStepAndTheListIsSaved) {
    ASSERT_TRUE(Manager().CheckFirstSlotTutorial(TutorialManager::kFirstSlotEpisode, true, kPrice,
                                                 [this] { ++ends_; }));
    RunFrames(1);
    EXPECT_TRUE(Manager().IsTutorialInProgress());
    EXPECT_TRUE(BackButtonHandler::Instance()->IsBackButtonBlocking());
    ASSERT_EQ(Step(), 0);
    ASSERT_TRUE(SpotShown());
    EXPECT_EQ(Spot().center, At("Slot"));
    EXPECT_FALSE(Spot().blockingEnable);
    Tap("Background");  // The first spotlight lets every touch pass.
    EXPECT_EQ(taps_["Background"], 1);
    EXPECT_EQ(Step(), 0);

    Tap("Slot");
    EXPECT_EQ(Step(), 1);
    EXPECT_FALSE(SpotShown());
    DropTheIcon();
    ASSERT_EQ(Step(), 2);
    // Object names count from one and steps from zero, so step 2 is the object called Step3.
    const rt::GameObject* step3 = rt::World::Current().FindByName("Step3");
    const TutorialStepInfo& fingers = *step3->Get<TutorialStepInfo>();
    ASSERT_THAT(fingers.createdObjects, SizeIs(1));
    // The finger hangs 300 canvas units above the button, and the scale turns that into screen
    // pixels: at a scale of 0.5 it is 150.
    const rt::Vec2 above = At("Confirm") + rt::Vec2{0, 300} * DefineValues::CanvasScaleFactor;
    EXPECT_EQ(rt::UiScreenPosition(*fingers.createdObjects.front()), above);

    Tap("Confirm");
    EXPECT_EQ(Step(), 3);
    Manager().MoveNextStep(kFirstSlot);
    RunFrames(2);
    ASSERT_EQ(Step(), 4);
    ASSERT_TRUE(SpotShown());
    EXPECT_TRUE(Spot().blockingEnable);
    EXPECT_EQ(Spot().center, At("StartButton"));
    // Kept as a reference, so the same canvas can be read again after the end to see its order
    // restored.
    const rt::Canvas& startCanvas = *rt::World::Current().FindByName("StartButton")->Get<rt::Canvas>();
    EXPECT_EQ(startCanvas.sortingOrder, Tutorial_FirstSlot::kStartButtonDepth);
    Tap("Background");
    Tap("Slot");
    EXPECT_EQ(taps_["Background"], 1) << "the last spotlight holds every touch but its own";
    EXPECT_EQ(taps_["Slot"], 1);
    EXPECT_EQ(ends_, 0);

    Tap("StartButton");
    EXPECT_EQ(taps_["StartButton"], 1);
    EXPECT_EQ(ends_, 1);
    EXPECT_FALSE(Manager().IsTutorialInProgress());
    EXPECT_FALSE(SpotShown());
    EXPECT_FALSE(BackButtonHandler::Instance()->IsBackButtonBlocking());
    EXPECT_FALSE(TutorialManager::TutorialAvailibilityCheck(kFirstSlot));
    EXPECT_EQ(startCanvas.sortingOrder, kStartButtonOrder) << "the step gives its sorting back";
    Settle();
    EXPECT_EQ(Sent(), 2) << "at its start and at its end";

    // A fresh launch reads the progress anew, which shows that the end was stored and not just
    // held in memory.
    Relaunch();
    ASSERT_TRUE(RunUntil([] { return DataManager::Instance()->IsReady(); }));
    EXPECT_FALSE(DataManager::UserInfo().TutorialAvailibilityCheck(kFirstSlot));
}

TEST_F(LobbyTutorialTest, ItStartsOnlyOnTheFirstEpisodeAfterItsPrologueWithCoinsForTheOffer) {
    // Each row breaks exactly one condition and meets the others, so a refusal can be put down to
    // that condition. The coin row offers 49 against a price of 50.
    const struct {
        const char* why;
        int episode;
        bool prologuePlayed;
        int coins;
        bool done;
    } refused[] = {
        {"another episode", 10012, true, kPrice, false},
        {"the prologue still to come", 10011, false, kPrice, false},
        {"a coin short", 10011, true, kPrice - 1, false},
        {"done before", 10011, true, kPrice, true},
    };
    UserInfoContainer& user = DataManager::UserInfo();
    for (const auto& c : refused) {
        SCOPED_TRACE(c.why);
        DataManager::MyInfo().coin = c.coins;
        if (c.done) user.UpdateTutorialProgress(kFirstSlot);
        EXPECT_FALSE(Manager().CheckFirstSlotTutorial(c.episode, c.prologuePlayed, kPrice));
        RunFrames(1);
        EXPECT_FALSE(Manager().IsTutorialInProgress());
        EXPECT_FALSE(SpotShown());
        EXPECT_FALSE(BackButtonHandler::Instance()->IsBackButtonBlocking());
        // The list holds the tutorials still to do. Putting the code back makes the tutorial due
        // again, which the accepted start below relies on.
        if (c.done) user.tutorialProgressList.push_back(kFirstSlot);
    }
    EXPECT_THAT(TakeErrors(), IsEmpty()) << "a tutorial not due is no error";
    DataManager::MyInfo().coin = kPrice;  // Coins equal to the price cover it.
    EXPECT_TRUE(Manager().CheckFirstSlotTutorial(10011, true, kPrice));
    EXPECT_TRUE(Manager().IsTutorialInProgress());
    EXPECT_FALSE(Manager().CheckFirstSlotTutorial(10011, true, kPrice)) << "one at a time";
}

TEST_F(LobbyTutorialTest, AStartWithoutAScenarioOrAfterTheEndRefusesBeforeBlockingAnything) {
    // No scenario has been created yet, so the start is refused with an error, and neither the
    // spotlight nor the back-key block may be left behind.
    EXPECT_FALSE(Manager().TutorialStart(kFirstSlot, nullptr));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Tutorial set is not exist FirstSlot")));
    EXPECT_FALSE(Manager().IsTutorialInProgress());
    EXPECT_FALSE(SpotShown());
    EXPECT_FALSE(BackButtonHandler::Instance()->IsBackButtonBlocking());

    Manager().CreateTutorial(kFirstSlot);
    Manager().CreateTutorial(kFirstSlot);  // Made once; the second call changes nothing.
    EXPECT_FALSE(Manager().MoveNextStep(kFirstSlot)) << "nothing runs yet";
    ASSERT_TRUE(Manager().TutorialStart(kFirstSlot, [this] { ++ends_; }));
    RunFrames(1);
    Manager().MoveNextStep(kFirstSlot);
    Manager().MoveNextStep(kFirstSlot);  // Two in one frame: one step on.
    RunFrames(2);
    EXPECT_EQ(Step(), 1);
    EXPECT_FALSE(Manager().MoveNextStep(Enum_TutorialCode::None));
    // Four more moves, from steps 1, 2, 3 and 4, and the last of them ends the tutorial. The
    // frames in between keep each move from merging with the one before.
    for (int step = 1; step < 5; ++step) {
        Manager().MoveNextStep(kFirstSlot);
        RunFrames(2);
    }
    EXPECT_EQ(ends_, 1);
    EXPECT_THAT(TakeErrors(), IsEmpty()) << "the screen's objects were tagged";

    // The scenario still exists here, but the tutorial is done, so this refusal has a different
    // error from the first one.
    EXPECT_FALSE(Manager().TutorialStart(kFirstSlot, nullptr));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("이미 진행 했는데 왜 다시 들어왔지?? : FirstSlot")));
    EXPECT_FALSE(BackButtonHandler::Instance()->IsBackButtonBlocking());
}

// Destroying the manager's parent stands for leaving the scene. The back key must be released
// although no end was reached, and the tutorial must stay due, so that the player meets it again.
TEST_F(LobbyTutorialTest, ASceneLeftMidTutorialGivesTheBackKeyBackAndKeepsItToDo) {
    ASSERT_TRUE(Manager().CheckFirstSlotTutorial(TutorialManager::kFirstSlotEpisode, true, kPrice));
    RunFrames(1);
    ASSERT_TRUE(BackButtonHandler::Instance()->IsBackButtonBlocking());
    Manager().gameObject().parent()->Destroy();
    RunFrames(1);
    EXPECT_FALSE(BackButtonHandler::Instance()->IsBackButtonBlocking());
    EXPECT_TRUE(TutorialManager::TutorialAvailibilityCheck(kFirstSlot));
}

// The spotlight stands on its target at either size of screen, and moves with it when the window
// is resized in the middle of a step.
TEST_F(LobbyTutorialTest, TheSpotlightsHitTheirTargetsAtBothSizesAndAfterAResize) {
    // The first size returns at the end, so the spotlight is checked both growing and shrinking
    // within the same step.
    const rt::Vec2 sizes[] = {{540, 960}, {1080, 1920}, {540, 960}};
    Resize(static_cast<int>(sizes[0].x), static_cast<int>(sizes[0].y));
    WalkToTheLastStep();
    for (const rt::Vec2 size : sizes) {
        SCOPED_TRACE(size.x);
        Resize(static_cast<int>(size.x), static_cast<int>(size.y));
        EXPECT_EQ(Spot().center, At("StartButton"));
        const float radius = Spot().RadiusOnScreen();
        // The radius follows the screen's width: at 540 it is half of kRadius, at 1080 the full
        // value, give or take a pixel.
        EXPECT_NEAR(radius, TutorialCircleBlocker::kRadius * size.x / 1080, 1);
        const int background = taps_["Background"];
        // A point 1.2 radii to the right of the centre lies just outside the circle. The blocking
        // spotlight must swallow the tap, so neither the background nor the start button counts
        // it, and the tutorial stays on its last step for the next size.
        TapAt(At("StartButton") + rt::Vec2{radius * 1.2f, 0});
        EXPECT_EQ(taps_["Background"], background) << "outside the circle";
        EXPECT_EQ(taps_["StartButton"], 0);
    }
    Tap("StartButton");
    EXPECT_EQ(taps_["StartButton"], 1);
    EXPECT_EQ(ends_, 1);
}

TEST_F(LobbyTutorialTest, WithoutATaggedSlotTheFirstSpotlightStandsBelowTheMiddle) {
    // Removed before the start, so the first step finds no target and has to use its fallback
    // position. The resize also runs a frame in between.
    rt::World::Current().FindByName("Slot")->Destroy();
    Resize(1080, 1920);
    // At scale 1 canvas units equal pixels, so the expected point can be written directly. It lies
    // 170 below the middle of 1920, and at half the size both coordinates halve.
    ASSERT_EQ(DefineValues::CanvasScaleFactor, 1);
    ASSERT_TRUE(Manager().CheckFirstSlotTutorial(TutorialManager::kFirstSlotEpisode, true, kPrice));
    RunFrames(1);
    EXPECT_EQ(Spot().center, (rt::Vec2{512, 790}));
    Resize(540, 960);
    EXPECT_EQ(Spot().center, (rt::Vec2{256, 395}));
}

TEST(TutorialFingerTest, EverySlotOfTheFirstEpisodesFirstPartHasTheDragFinger) {
    // With the millions dropped, the accepted ids leave 1100 to 1108, whatever their leading
    // digit. The refused ones leave 1201, 2101 and 11101, so each differs from the accepted range
    // in another digit.
    const struct {
        int slotID;
        bool finger;
    } cases[] = {{1001101, true}, {1001108, true}, {1001100, true}, {5001105, true},
                 {1101, true},    {1001201, false}, {1002101, false}, {1011101, false}};
    for (const auto& [slotID, finger] : cases) EXPECT_EQ(HasDragFinger(slotID), finger) << slotID;
}

// The pictures follow the order of the steps: the spotlight on the slot at step 0, then the finger
// over the confirm button at step 2, which needs the tap and the drop first.
TEST_F(LobbyTutorialTest, OffscreenShotsOfTheSpotlightAndTheFinger) {
    OffscreenShots shots{temp.path() / "shots"};
    shots.Open(runtime());
    ASSERT_TRUE(Manager().CheckFirstSlotTutorial(TutorialManager::kFirstSlotEpisode, true, kPrice));
    RunFrames(3);
    // The slot shows in its own colour through the spotlight.
    shots.Shoot("lobby_tutorial_spotlight", {rt::World::Current().FindByName("Slot")});
    Tap("Slot");
    DropTheIcon();
    RunSeconds(0.3f);
    shots.Shoot("lobby_tutorial_finger", {rt::World::Current().FindByName("Confirm")});
}

}  // namespace
}  // namespace lark::test
