/*
 * Drives the popup manager through time and checks what is on screen: position, buttons, dimming
 * and sounds. Popups are either shown at once, which covers the current one, or queued behind it,
 * and closing one lets the next or the covered one play in. The tests step in units of kSlide, the
 * length of one slide, and often stop just before or after its end. Popup references turn false
 * once the popup is destroyed, which is how the tests see that closing has finished.
 */
#include "framework/popup/ErrorPopup.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Error.h"
#include "runtime/core/Scenes.h"
#include "runtime/input/Input.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Layout.h"
#include "tests/framework/PopupTest.h"

namespace lark::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr float kOffScreen = 2 * 1080;  // Canvas units.

float X(const SimplePopup* popup) {
    return popup->gameObject().localPosition.x;
}

// Ready means that the slide in is over: the popup is the active one, stands exactly in the centre
// and has its buttons on. While it slides, the buttons stay off.
bool IsReady(const SimplePopup* popup) {
    return popup == PopupManager::Instance()->GetActivePopup() && X(popup) == 0 &&
           popup->buttons[0]->enabled();
}

class PopupManagerTest : public PopupTest {
protected:
    rt::Ref<DefaultPopup> ShowAndWait() {
        const auto popup = Show();
        RunSeconds(kSlide);
        return popup;
    }

    void Tap(const rt::GameObject& element) {
        // The position is worked out at the moment of the tap, so the element should have stopped
        // moving. The frames after it let the input be handled.
        rt::Input::Current().Tap(rt::UiScreenPosition(element));
        RunFrames(2);
    }

    // A background that is switched off may still hold an old alpha, so it counts as no dimming.
    float Dimming() const {
        return library.PopupBackground->enabled() ? library.PopupBackground->color.a : 0;
    }
};

TEST_F(PopupManagerTest, APopupSlidesInOverTheDimmedSceneAndOutAgain) {
    const auto popup = Show();
    bool closed = false;
    popup->SetPopupClosedAction({this, [&] { closed = true; }});
    EXPECT_EQ(X(popup), -kOffScreen);
    // Just short of the end the buttons must still be off; the remaining 0.05 seconds complete the
    // slide.
    RunSeconds(kSlide - 0.05f);
    EXPECT_FALSE(popup->buttons[0]->enabled());
    RunSeconds(0.05f);
    EXPECT_TRUE(IsReady(popup));
    EXPECT_EQ(Dimming(), 0.8f);

    popup->Close();
    // From here on the popup is no longer the active one, yet it counts among the active popups
    // until it has slid out. The closed action runs only then.
    EXPECT_EQ(popups.GetActivePopup(), nullptr);
    RunSeconds(kSlide - 0.05f);
    EXPECT_TRUE(popups.AreThereActivePopups());
    EXPECT_FALSE(closed);
    RunSeconds(0.05f);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(popup);
    EXPECT_FALSE(popups.AreThereActivePopups());

    // The dimming fades after the popup has gone: some is left after 0.2 seconds, and after 0.25
    // the background is off.
    RunSeconds(0.2f);
    EXPECT_GT(Dimming(), 0);
    RunSeconds(0.05f);
    EXPECT_FALSE(library.PopupBackground->enabled());
    EXPECT_THAT(rt::Audio::Current().history(),
                ElementsAre("qz_sfx_ui_common_popup_open", "qz_sfx_ui_common_popup_close"));
}

TEST_F(PopupManagerTest, AWaitingPopupFollowsWithoutAGapInTheDimming) {
    const auto first = ShowAndWait();
    const auto waiting = Queue();
    // Only the latest popup can be closed. The attempt logs an error, and the waiting popup stays
    // in line.
    waiting->Close();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Can't close popup! Not latest popup.")));
    RunSeconds(kSlide);
    EXPECT_TRUE(IsReady(first));

    first->Close();
    // Stops at the first frame in which the dimming changes or the popup is ready. The next check
    // tells which it was: a flicker would stop the run before the popup is ready.
    EXPECT_TRUE(RunUntil([&] { return Dimming() != 0.8f || IsReady(waiting); }));
    EXPECT_TRUE(IsReady(waiting));
}

TEST_F(PopupManagerTest, ACoveredPopupSlidesOutFirstAndComesBackFromTheRight) {
    const auto covered = ShowAndWait();
    const auto cover = Show();
    // The slides follow one another: after the first kSlide the covered popup is off to the right
    // while the cover still waits on the left, and the second brings the cover in.
    RunSeconds(kSlide);
    EXPECT_EQ(X(covered), kOffScreen);
    EXPECT_EQ(X(cover), -kOffScreen);
    RunSeconds(kSlide);
    EXPECT_TRUE(IsReady(cover));

    cover->Close();
    RunSeconds(kSlide + 0.05f);
    // A positive x shows that the popup returns from the side on which it left, not from the left
    // like a new one.
    EXPECT_GT(X(covered), 0);
    RunSeconds(kSlide);
    EXPECT_TRUE(IsReady(covered));
}

TEST_F(PopupManagerTest, OfTwoShownInOneFrameTheSecondPlaysInAtOnce) {
    const auto first = Show();
    const auto second = ShowAndWait();
    // One slide is enough, because the first popup had not begun to play in and has nothing to
    // slide out.
    EXPECT_TRUE(IsReady(second));
    EXPECT_EQ(X(first), -kOffScreen);
    EXPECT_FALSE(first->buttons[0]->enabled());
}

TEST_F(PopupManagerTest, ClosingDuringTheSlideInNeverSwitchesTheButtonsOn) {
    const auto popup = Show();
    RunSeconds(0.2f);
    popup->Close();
    // Ends when the popup is gone or its buttons come on, whichever is first. The test for a dead
    // reference must come first, as the buttons are reached through it.
    EXPECT_TRUE(RunUntil([&] { return !popup || popup->buttons[0]->enabled(); }));
    EXPECT_FALSE(popup);
}

TEST_F(PopupManagerTest, ACoverMayBeClosedBeforeItHasPlayedIn) {
    const auto covered = ShowAndWait();
    const auto cover = Show();
    RunSeconds(0.1f);
    // The covered popup is still sliding out at this point; it has to turn back and end up ready.
    cover->Close();
    RunSeconds(2 * kSlide);
    EXPECT_FALSE(cover);
    EXPECT_TRUE(IsReady(covered));
}

TEST_F(PopupManagerTest, APopupThatComesBackDuringItsSlideOutPlaysInOnlyOnce) {
    const auto covered = ShowAndWait();
    // A full-screen popup needs no slide, so the covered one is called back right after it was
    // sent out. A second slide in would still have the buttons off when the check is made.
    Show("Full")->Close();
    RunFrames(1);
    RunSeconds(kSlide);
    EXPECT_TRUE(IsReady(covered));
}

TEST_F(PopupManagerTest, AWaitingPopupIsOffAScreenOfAnyShape) {
    // Keeps the screen occupied, so that the popups queued below have to wait.
    Show();
    for (const auto& [width, height] : {std::pair{200, 900}, {900, 200}, {2160, 3840}}) {
        rt::Screen::Current().Resize(width, height);
        // Waiting popups stand two screen widths left of the middle: 0.5 - 2 = -1.5 widths, or
        // -300 pixels on a screen 200 wide.
        EXPECT_NEAR(rt::UiScreenPosition(Queue()->gameObject()).x, -1.5f * width, 0.1f);
    }
}

TEST_F(PopupManagerTest, APopupShownWhileAnotherPlaysOutKeepsTheBackground) {
    ShowAndWait()->Close();
    // Queued while the first popup is on its way out, so the background must not fade between the
    // two.
    const auto next = Queue();
    RunSeconds(2 * kSlide);
    EXPECT_TRUE(IsReady(next));
    EXPECT_TRUE(popups.AreThereActivePopups());
    EXPECT_EQ(Dimming(), 0.8f);
}

TEST_F(PopupManagerTest, APopupShownByAClosedActionGoesAheadOfTheStackEvenIfTheActionThrows) {
    const auto first = Show();
    const auto waiting = Queue();
    rt::Ref<DefaultPopup> next;
    // Shows a popup and then throws. The exception becomes an error line, the first popup is still
    // destroyed, and the new one comes before the popup that was waiting already.
    first->SetPopupClosedAction({this, [&] {
                                     next = Show();
                                     throw rt::Error("boom");
                                 }});
    first->Close();
    RunSeconds(2 * kSlide);
    EXPECT_THAT(TakeErrors(), ElementsAre("DefaultPopup: Error OnPopupClosed : boom"));
    EXPECT_FALSE(first);
    EXPECT_TRUE(IsReady(next));
    EXPECT_EQ(X(waiting), -kOffScreen);
}

TEST_F(PopupManagerTest, ClearingTheStackDoesNotStrandTheCover) {
    const auto covered = ShowAndWait();
    const auto cover = Show();
    // Removes the covered popup in the middle of its slide out. The cover waits for that slide, so
    // it has to start without the end of it.
    popups.ClearStackWithoutAnimation();
    RunSeconds(kSlide);
    EXPECT_FALSE(covered);
    EXPECT_TRUE(IsReady(cover));
}

TEST_F(PopupManagerTest, ClearAllRunsNoClosedActions) {
    // The elements of a braced list are evaluated from left to right, so the first popup is on
    // screen before the second is queued.
    const rt::Ref<DefaultPopup> shown[] = {ShowAndWait(), Queue()};
    for (const auto& popup : shown) popup->SetPopupClosedAction({this, [] { FAIL(); }});
    popups.ClearAll();
    EXPECT_FALSE(popups.AreThereActivePopups());
    RunSeconds(kSlide);
    EXPECT_FALSE(shown[0] || shown[1]);
    EXPECT_EQ(Dimming(), 0);
}

TEST_F(PopupManagerTest, PopupsThatWentWithTheirSceneAreForgotten) {
    // One popup is sliding out and one is waiting when the scene goes. The manager outlives both
    // and must forget them, or the new scene would begin with popups that no longer exist.
    const auto closing = Show();
    Queue();
    closing->Close();
    runtime().scenes().Register("Next", CreatePopupLibrary);
    runtime().scenes().LoadNow("Next");
    EXPECT_FALSE(popups.AreThereActivePopups());

    ShowAndWait()->Close();
    RunSeconds(kSlide);
    EXPECT_FALSE(popups.AreThereActivePopups());
}

TEST_F(PopupManagerTest, APopupTheSceneLacksIsAnErrorLineAndDimsNothing) {
    // The popup is named by a member of the library and looked up during the call, so both a popup
    // that is not there and a library that is gone can be reported, with one error each.
    EXPECT_EQ(popups.ShowPopup(&PopupLibrary::OptionPopup), nullptr);
    RunSeconds(kSlide);
    EXPECT_EQ(Dimming(), 0);
    // After this the library reference must not be used; the remaining checks ask only the
    // manager.
    library.gameObject().DestroyNow();
    EXPECT_EQ(popups.ShowPopup(&PopupLibrary::ErrorPopup), nullptr);
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_FALSE(popups.AreThereActivePopups());
}

TEST_F(PopupManagerTest, TheRarerOptionsOfShowingAreHonoured) {
    PopupBase* prepared = nullptr;
    const auto prepare = [&](PopupBase& popup) { prepared = &popup; };
    // The popup is shown, but it is no ErrorPopup, so the typed result is null. The callback still
    // receives it as a PopupBase.
    EXPECT_EQ(popups.ShowPopup<ErrorPopup>("Plain", false, true, true, prepare), nullptr);
    RunSeconds(kSlide);
    ASSERT_EQ(prepared, popups.GetActivePopup());
    EXPECT_EQ(prepared->gameObject().parent(), &library.gameObject());
    EXPECT_EQ(Dimming(), 0.2f);
}

TEST_F(PopupManagerTest, AFullScreenPopupOpensAndClosesWithoutSliding) {
    const auto popup = Show("Full");
    // No time has passed since the popup was shown. Closing takes a single frame instead of a
    // slide.
    EXPECT_TRUE(popup->buttons[0]->enabled());
    popup->Close();
    RunFrames(1);
    EXPECT_FALSE(popup);
}

TEST_F(PopupManagerTest, TheButtonsOfTheErrorAndExitPopupsAnswerTaps) {
    auto* error = popups.ShowPopup<ErrorPopup>(library.ErrorPopup);
    // The action given with the message runs after the button was tapped and opens the next popup.
    error->SetErrorMessage("Oops", {this, [&] { popups.ShowPopup(library.ExitPopup); }});
    RunSeconds(kSlide);
    EXPECT_EQ(error->errorMessage->text, "Oops");
    Tap(error->buttons[0]->gameObject());
    EXPECT_EQ(rt::Audio::Current().history().back(), "qz_sfx_ui_common_click");

    // One slide takes the error popup out and one brings the exit popup in; only then do its
    // buttons answer.
    RunSeconds(2 * kSlide);
    ASSERT_NE(popups.GetActivePopup(), nullptr);
    Tap(*popups.GetActivePopup()->gameObject().FindChild("Leave"));
    EXPECT_TRUE(runtime().quitRequested());
}

}  // namespace
}  // namespace lark::test
