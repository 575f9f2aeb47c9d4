/*
 * Drives two popups by tapping their buttons, the update popup on the title scene and the review
 * popup in the lobby, and checks which links were opened, which popups are left and what was
 * saved. An update test calls LaunchToTitle before ShowUpdate, which passes a version answer
 * straight to the title scene. A review test enters the lobby at the first level of a stage and
 * lets RevealOffersReview run the reveal to its end. Opened links are read from the fixture's
 * links, popups from the current world.
 */
#include "data/DataManager.h"
#include "framework/ui/BackButtonHandler.h"
#include "lobby/popups/LobbyAlerts.h"
#include "lobby/popups/PopUpReview.h"
#include "lobby/start/ForceUpdatePopup.h"
#include "lobby/start/LoginScene.h"
#include "net/records/VersionData.h"
#include "runtime/core/World.h"
#include "runtime/input/Input.h"
#include "runtime/storage/Preferences.h"
#include "runtime/ui/Text.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/OffscreenShots.h"

namespace lark::test {
namespace {

class UpdateAndReviewTest : public LobbyTest {
protected:
    static LoginScene& Title() { return *rt::World::Current().Find<LoginScene>(); }
    // Needs the title scene in the world, since Title dereferences what it finds. A failed
    // ASSERT_TRUE leaves only this helper, not the test that called it.
    void ShowUpdate(bool forced, std::string link) {
        Title().OnVersionChecked({.version = 99,
                                  .force_update = forced ? 1 : 0,
                                  .title = forced ? "update_force_title" : "update_title",
                                  .message = forced ? "update_force_text" : "update_text",
                                  .link = std::move(link)});
        ASSERT_TRUE(RunUntil([] { return PopupOf<ForceUpdatePopup>() != nullptr; }));
        RunSeconds(1);
    }
    // Counts every instance in the world, so a popup offered twice shows as 2, which PopupOf could
    // not tell from one.
    static int ReviewPopups() {
        return static_cast<int>(rt::World::Current().FindAll<PopUpReview>().size());
    }
    // Goes to the lobby at the first level of a new stage and lets the reveal play out, closing
    // whatever else stands in front. True when the review popup came up at the end.
    [[nodiscard]] bool RevealOffersReview() {
        // Twenty rounds of half a second give the reveal ten seconds at most. The review is looked
        // for before anything is closed, so it is never closed here, and PopUpNewStage is left to
        // play out because the offer comes at its end.
        for (int k = 0; k < 20; ++k) {
            RunSeconds(0.5f);
            if (PopupOf<PopUpReview>()) return true;
            PopupBase* popup = Popup();
            if (popup && !PopupOf<PopUpNewStage>()) popup->Close();
        }
        return false;
    }
};

TEST_F(UpdateAndReviewTest, TheUpdateButtonOpensOnlyAWebLinkAndAForcedPopupIgnoresTheBackKey) {
    // Both http and https count as web links; other schemes are refused with an error line. The
    // second case is the only unforced one, so it alone shows the back key closing the popup.
    const struct {
        bool forced;
        const char* link;
        bool opens;
    } cases[] = {
        {true, "https://store.example/larkspire", true},
        {false, "http://store.example/larkspire", true},
        {true, "javascript:alert(document.cookie)", false},
        {true, "file:///data/data/larkspire/preferences.json", false},
    };
    LaunchToTitle();
    BackButtonHandler::Instance()
        ->StartBackButtonEvent();  // As after an earlier visit to the lobby.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // The record grows with each tap, and the checks below compare the whole of it.
        links.opened.clear();
        ShowUpdate(c.forced, c.link);
        ForceUpdatePopup* popup = PopupOf<ForceUpdatePopup>();
        Tap("Update");
        RunSeconds(1);
        EXPECT_EQ(Popup(), popup) << "the popup stays";
        if (c.opens) {
            EXPECT_EQ(links.opened, std::vector<std::string>{c.link});
        } else {
            EXPECT_TRUE(links.opened.empty());
            const std::vector<std::string> errors = TakeErrors();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_THAT(errors[0], testing::HasSubstr("not opened"));
        }
        // Comes last because it closes the unforced popup, which the checks above still need.
        rt::Input::Current().ReleaseBackKey();
        RunSeconds(1);
        EXPECT_EQ(Popup() == nullptr, !c.forced) << "only a forced popup ignores the back key";
        // A forced popup is still up at this point. Left standing, it would at once satisfy the
        // wait in the next ShowUpdate, and the next case would tap the old popup with the old
        // link.
        PopupManager::Instance()->ClearAll();
        RunFrames(1);
    }
}

TEST_F(UpdateAndReviewTest, AMachineWithoutABrowserGetsAnErrorLine) {
    LaunchToTitle();
    links.opener = false;
    ShowUpdate(true, "https://store.example/larkspire");
    Tap("Update");
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("No program opens links"));
    EXPECT_NE(PopupOf<ForceUpdatePopup>(), nullptr);
}

TEST_F(UpdateAndReviewTest, AStageRevealOffersTheReviewOnceAndRatingEndsTheOffersForGood) {
    LaunchToLobby(21);
    // Level 21 opens a stage and 41 the next one, so each gives one reveal.
    ASSERT_TRUE(RevealOffersReview());
    EXPECT_EQ(ReviewPopups(), 1);
    EXPECT_TRUE(links.opened.empty());
    Tap("Rate");
    RunSeconds(1);
    EXPECT_EQ(links.opened, std::vector<std::string>{PopUpReview::kStoreURL});
    // Rating leaves two marks, this preference and the statistic below; the test of the Later
    // button shows that it sets neither.
    EXPECT_EQ(rt::Preferences::Current().GetInt("PopUpReview"), 1);
    EXPECT_TRUE(DataManager::StatisticInfo().ClickedReviewButton());
    EXPECT_EQ(ReviewPopups(), 0) << "it closed";
    RunSeconds(5);
    EXPECT_EQ(ReviewPopups(), 0) << "offered once per reveal";

    // Also after a restart, the next stage's reveal ends without it.
    runtime().Quit();
    Restart();
    LaunchToLobby(41);
    // Without a reveal on screen, the lack of a review would prove nothing.
    EXPECT_NE(rt::World::Current().Find<PopUpNewStage>(), nullptr);
    EXPECT_FALSE(RevealOffersReview());
    EXPECT_EQ(ReviewPopups(), 0);
}

TEST_F(UpdateAndReviewTest, LaterClosesTheReviewAndTheNextRevealOffersItAgain) {
    LaunchToLobby(21);
    ASSERT_TRUE(RevealOffersReview());
    Tap("Later");
    RunSeconds(1);
    EXPECT_EQ(ReviewPopups(), 0);
    EXPECT_TRUE(links.opened.empty());
    // Asks for the key itself, since GetInt could not tell a stored 0 from no entry.
    EXPECT_FALSE(rt::Preferences::Current().Has("PopUpReview"));
    EXPECT_FALSE(DataManager::StatisticInfo().ClickedReviewButton());

    // Moves on to the next stage within the same run, where the rating test restarts the game.
    StoreLevelsUpTo(60);
    DataManager::MyInfo().LevelJump(41);
    ReenterLobby();
    EXPECT_TRUE(RevealOffersReview());
}

TEST_F(UpdateAndReviewTest, Screenshots) {
    OffscreenShots shots(temp.path() / "shots");
    shots.Open(runtime());
    LaunchToTitle();
    for (const bool forced : {false, true}) {
        ShowUpdate(forced, "https://store.example/larkspire");
        const ForceUpdatePopup& update = *PopupOf<ForceUpdatePopup>();
        EXPECT_EQ(update.title->text, forced ? "Update needed" : "A new version is here");
        EXPECT_THAT(update.context->text,
                    testing::StartsWith(forced ? "This version" : "Larkspire"));
        const rt::GameObject& popup = Popup()->gameObject();
        std::vector<const rt::GameObject*> parts{popup.FindChild("Panel"),
                                                 popup.FindChild("Update")};
        // Only the optional update has a Later button to put in the picture.
        if (!forced) parts.push_back(popup.FindChild("Later"));
        shots.Shoot(forced ? "update_forced" : "update", parts);
        PopupManager::Instance()->ClearAll();
        RunFrames(1);
    }
    // The last ClearAll has taken the forced popup away, so the title's own button can be tapped
    // and the same run goes on to the lobby.
    Tap("Start");
    AwaitLobby();
    StoreLevelsUpTo(40);
    DataManager::MyInfo().LevelJump(21);
    ReenterLobby();
    ASSERT_TRUE(RevealOffersReview());
    RunSeconds(1);
    const rt::GameObject& popup = Popup()->gameObject();
    shots.Shoot("review",
                {popup.FindChild("Panel"), popup.FindChild("Rate"), popup.FindChild("Later")});
}

}  // namespace
}  // namespace lark::test
