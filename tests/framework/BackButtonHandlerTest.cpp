/*
 * Tests how the back key is handled, from single registered actions to popups and the options of a
 * scene. Actions are kept as a stack in which the latest one registered runs first. Popups close
 * through the same key, and with nothing left to close it opens the scene's option popup. Presses
 * are simulated as key releases followed by some running time, since closing, sliding and
 * switching scenes all take frames.
 */
#include "framework/ui/BackButtonHandler.h"

#include "framework/scene/KeepAlive.h"
#include "framework/scene/SceneController.h"
#include "runtime/core/Error.h"
#include "runtime/input/Input.h"
#include "tests/framework/PopupTest.h"

namespace lark::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class BackButtonHandlerTest : public PopupTest {
protected:
    BackButtonHandlerTest() { handler.StartBackButtonEvent(); }

    // The action adds its letter to ran, so that string shows which actions ran and in what order.
    // Without a target of its own it belongs to the test.
    BackButtonHandler::Action Note(char letter, rt::Owner target = {}) {
        return {target ? target : this, [this, letter] { ran += letter; }};
    }

    // The usual wait is long enough for the next press to count; after 0.25 seconds it would still
    // be dropped as too soon.
    void PressBack(float thenWait = 0.35f) {
        rt::Input::Current().ReleaseBackKey();
        RunSeconds(thenWait);
    }

    BackButtonHandler& handler = *BackButtonHandler::Instance();
    std::string ran;
};

TEST_F(BackButtonHandlerTest, EachPressRunsTheLastActionUnlessBlockedOrTooSoon) {
    // The fixture has started the handler already; starting it again must not make one press count
    // twice.
    handler.StartBackButtonEvent();
    for (const char letter : {'a', 'b', 'c'}) handler.RegisterEvent(Note(letter));
    // Runs c. The press after it comes only 0.25 seconds later and is dropped, and the third is
    // blocked, so b is still waiting.
    PressBack(0.25f);
    PressBack();
    handler.BlockBackButton(true);
    PressBack();
    EXPECT_EQ(ran, "c");

    handler.BlockBackButton(false);
    PressBack();
    EXPECT_EQ(ran, "cb");
}

TEST_F(BackButtonHandlerTest, TheKeyOutlivesActionsThatThrowOrLoseTheirTarget) {
    rt::GameObject& window = rt::GameObject::Create("Window");
    handler.RegisterEvent(Note('a'));
    handler.RegisterEvent(Note('w', &window));
    handler.RegisterEvent({this, [] { throw rt::Error("boom"); }});
    window.DestroyNow();
    // The first press uses up the action that throws. The second passes over w, whose target is
    // gone, and runs a.
    PressBack();
    PressBack();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("boom")));
    EXPECT_EQ(ran, "a");
}

TEST_F(BackButtonHandlerTest, ActionsAreListedOnceAndRemovedByTarget) {
    const auto first = Note('a');
    handler.RegisterEvent(first);
    handler.RegisterEvent(Note('b'));
    handler.RegisterEvent(Note('c', &library));
    handler.RegisterEvent(first);
    // Removal goes by target and takes the latest match. Here a and b share the test as target, so
    // b goes and a stays.
    handler.RemoveEvent(first);
    // Registers d while the actions are being run, and d has its turn next, ahead of c and a.
    handler.RegisterEvent({&library, [this] { handler.RegisterEvent(Note('d')); }});

    handler.ExecuteAll();
    EXPECT_EQ(ran, "dca");
}

TEST_F(BackButtonHandlerTest, TheKeyClosesTheShownPopupAndAWaitingOneOnlyOnceShown) {
    const auto shown = Show();
    const auto waiting = Queue();
    // One second is enough for the popup to close and the waiting one to be shown. The first press
    // must not touch the one still waiting.
    PressBack(1);
    EXPECT_FALSE(shown);
    EXPECT_EQ(popups.GetActivePopup(), waiting.get());
    PressBack(1);
    EXPECT_FALSE(waiting);
    EXPECT_FALSE(popups.AreThereActivePopups());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(BackButtonHandlerTest, TheKeyDuringASlideOutWaitsForThePopupComingNext) {
    const auto shown = Show();
    const auto waiting = Queue();
    RunSeconds(1);
    shown->Close();
    // Pressed halfway through the slide, when no popup is active. The press is kept and closes the
    // waiting popup once it has come in.
    PressBack(kSlide / 2);
    EXPECT_FALSE(popups.GetActivePopup());
    RunSeconds(2);
    EXPECT_FALSE(waiting);
    EXPECT_FALSE(popups.AreThereActivePopups());
    EXPECT_THAT(TakeErrors(), testing::IsEmpty());
}

TEST_F(BackButtonHandlerTest, ClearedPopupsLeaveNoActionsBehind) {
    Show();
    Queue();
    // Has to take the popups' own actions along, which the count of 0 logged by the next call
    // confirms.
    popups.ClearAll();
    handler.RemoveAllEvents();
    EXPECT_TRUE(Logged("[BackButtonHandler] RemoveAllEvents 0"));
}

TEST_F(BackButtonHandlerTest, AFullScreenPopupSwallowsTheKeyUnlessItIsAnExitOrErrorPopup) {
    // The flag says whether the popup is still there after the key. All three are of the same
    // class, so the name alone decides.
    const std::pair<const char*, bool> cases[] = {
        {"ExitPopupFull", false}, {"ErrorPopupFull", false}, {"Full", true}};
    for (const auto& [name, stays] : cases) {
        Register<FullScreenPopup>(name);
        const auto popup = Show(name);
        PressBack();
        EXPECT_EQ(popup != nullptr, stays) << name;
    }
}

TEST_F(BackButtonHandlerTest, AnExitPopupClosesEvenWithoutItsAction) {
    const auto popup = Show("ExitPopup");
    // Takes away the action that the popup registered for itself, so the key has to find the popup
    // another way.
    handler.RemoveEventPop();
    PressBack(1);
    EXPECT_FALSE(popup);
}

TEST_F(BackButtonHandlerTest, WithNothingToCloseTheKeyOpensTheScenesOptions) {
    // The library has no option popup yet, so the press leaves only a log line.
    PressBack();
    EXPECT_TRUE(Logged("This scene has no option popup"));

    library.OptionPopup = Register<DefaultPopup>("LobbyOptions");
    PressBack();
    ASSERT_NE(popups.GetActivePopup(), nullptr);
    EXPECT_EQ(popups.GetActivePopup()->gameObject().name, "LobbyOptions");

    runtime().scenes().Register("Ingame", [] {
        CreatePopupLibrary().IngameOptionPopUp = Register<DefaultPopup>("LevelOptions");
    });
    // The root has to exist before the switch, so that what hangs on it lasts into the next scene.
    EnsureKeepAliveRoot();
    SceneController::SwitchScene(EnumSceneNames::Ingame);
    // Enough frames for the switch to finish and the new scene to make its own popup library.
    RunFrames(20);
    // The same handler now opens the level's options, so it has followed the change of scene.
    PressBack();
    ASSERT_NE(popups.GetActivePopup(), nullptr);
    EXPECT_EQ(popups.GetActivePopup()->gameObject().name, "LevelOptions");
}

}  // namespace
}  // namespace lark::test
