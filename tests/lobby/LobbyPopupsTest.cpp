/*
 * Runs the lobby's popups the way a player meets them: a launch helper brings the game to the
 * title or the lobby, taps by button name open and answer popups, and the checks read the scene,
 * the player's data and the logged errors. The first test needs no game and only feeds text to the
 * goal parser; the others share a fixture whose helpers empty the lives, skip past the last level
 * and look at the blocker. Popups and lives change over game time, so a step that opens or closes
 * something is mostly followed by a run of frames or seconds before the next check. Player data is
 * global, and tests set it directly where playing up to that state would take too long.
 */
#include <algorithm>

#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/player/LifeSystem.h"
#include "framework/core/TLog.h"
#include "framework/popup/ErrorPopup.h"
#include "framework/ui/UILoadingBlocker.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyScene.h"
#include "lobby/popups/GoalText.h"
#include "lobby/popups/LevelStartPopup.h"
#include "lobby/popups/LifePopups.h"
#include "lobby/popups/LobbyAlerts.h"
#include "lobby/popups/MovesAdvert.h"
#include "lobby/popups/OptionPopup.h"
#include "lobby/popups/PopUpRandomLevelStart.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Scenes.h"
#include "runtime/core/World.h"
#include "runtime/input/Input.h"
#include "runtime/storage/Preferences.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/Text.h"
#include "tests/lobby/LobbyTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each part between slashes is a piece name, an underscore and a count. An empty part ends the
// reading, so "R_20//B_15" yields R alone, and a part without an underscore, such as "X", yields
// nothing. Variants of a piece fall together on one icon: opu2 is drawn as opu1, and ot1 as ot.
TEST(GoalTextTest, GoalsAreReadUpToTheFirstGapAndPiecesOfAKindShareAnIcon) {
    const struct {
        const char* text;
        std::vector<GoalIcon> icons;
    } cases[] = {
        {"R_20/B_15", {{"R", "20"}, {"B", "15"}}},
        {"R_20//B_15", {{"R", "20"}}},
        {"X", {}},
        {"", {}},
        {"opu2_10/oto3_5/ot_8/oro2_4/tsf3_2",
         {{"opu1", "10"}, {"otob", "5"}, {"ot", "8"}, {"oro1", "4"}, {"tsf2g", "2"}}},
        {"tsf1_3/ot1_2", {{"tsf1g", "3"}, {"ot", "2"}}},
        // As the level reads them: the first two parts name the goal, a repeat takes the count.
        {"b1_x_7/b2_4/b2_9", {{"b1_x", "7"}, {"b2", "9"}}},
    };
    for (const auto& expected : cases) {
        EXPECT_EQ(ParseGoalData(expected.text), expected.icons) << expected.text;
    }
}

class LobbyPopupsTest : public LobbyTest {
protected:
    static UILoadingBlocker& Blocker() { return *UILoadingBlocker::Instance(); }
    static bool BlockerShown() { return Blocker().goBlocker->gameObject().activeInHierarchy(); }
    // UseLife reports whether there was a life to take, so the loop does all its work in the
    // condition and ends at zero, however many lives the player had.
    static void SpendAllLives() {
        while (LifeSystem::Instance()->UseLife()) {
        }
    }
    // One past the shipped levels.
    void LaunchWithEveryLevelCleared() {
        LaunchToTitle();
        // The jump comes while the title is still up, so that the lobby is entered with every
        // level already cleared; a jump made inside the lobby needs it to be entered again.
        DataManager::MyInfo().LevelJump(DataManager::LevelData().MaxLevel() + 1);
        Tap("Start");
        AwaitLobby();
        CloseAllPopups();
    }
    // False covers both an object that is missing and one that is hidden, itself or through a
    // parent. A check that something is not shown therefore also passes for a name that no object
    // has.
    static bool Shown(std::string_view name) {
        const rt::GameObject* object = rt::World::Current().FindByName(name);
        return object && object->activeInHierarchy();
    }
};

TEST_F(LobbyPopupsTest, ThePopupOfALevelShowsItsGoalsAndStarsAndPlayLeadsIntoIt) {
    LaunchToLobby(4);
    CloseAllPopups();
    // Only level 2 gets a record. Level 4 is the player's own and has none, so the loop below
    // expects three stars for the first and zero for the second.
    DataManager::LevelHistoryDataContainer().SaveHistory({.gid = 2, .starPoint = 3, .score = 9});
    for (const auto& [level, stars] : {std::pair{2, 3}, {4, 0}}) {
        auto* popup =
            PopupManager::Instance()->ShowPopup<LevelStartPopup>(&PopupLibrary::LevelStartPopup);
        popup->SetData(DataManager::LevelData().GetLevelData(level));
        RunSeconds(1);
        const auto shown = std::ranges::count_if(
            popup->IconStars, [](const auto& star) { return star->activeSelf(); });
        EXPECT_EQ(shown, stars) << level;
        EXPECT_THAT(Texts(), ::testing::Contains(rt::Format("LEVEL {0}", level)));
        const int goals = static_cast<int>(std::ranges::count_if(
            popup->goalObjects, [](const auto& slot) { return slot->activeSelf(); }));
        // A level may have more goals than the popup has slots, so the active slots are compared
        // with the smaller of the two numbers.
        EXPECT_EQ(goals, std::min<int>(kGoalSlotCount, popup->goals().size()));
        ASSERT_FALSE(popup->goals().empty());
        EXPECT_EQ(popup->goalObjects[0]->FindChild("Icon")->Get<rt::Image>()->sprite.name,
                  popup->goals()[0].code);
        EXPECT_TRUE(Shown("+3 Moves")) << "online, the advert offers three moves";
        // The popup is closed and given a second to go, so that the next round looks at its own
        // popup and not at the one before.
        popup->Close();
        RunSeconds(1);
    }

    Tap("Start");
    Tap("+3 Moves");
    EXPECT_THAT(adverts.rewardedShown, ::testing::ElementsAre(Enum_AD_Type::move3_Popup));
    EXPECT_TRUE(GlobalDataStorage::Instance()->ShownAdd3moveRewardAD);
    // The map stops taking input as soon as the level is on its way, so a second tap cannot start
    // another one.
    EXPECT_FALSE(LobbyManager::Instance()->CanvasGroup()->interactable);
    ASSERT_TRUE(Reaches("Ingame"));
    EXPECT_EQ(GlobalDataStorage::Instance()->loadLevelData->gid, 4);
}

TEST_F(LobbyPopupsTest, TheGoalsOfALevelStandInTheMiddleOfTheirRow) {
    LaunchToLobby();
    CloseAllPopups();
    for (const auto& [level, goals] :
         {std::pair<int, std::size_t>{1, 1}, {2, 2}, {9, 3}, {20, 4}}) {
        auto* popup =
            PopupManager::Instance()->ShowPopup<LevelStartPopup>(&PopupLibrary::LevelStartPopup);
        popup->SetData(DataManager::LevelData().GetLevelData(level));
        // The count is asserted first because the loop indexes the slots by it, and because it
        // keeps goals - 1, an unsigned value, from wrapping at zero.
        ASSERT_EQ(popup->goals().size(), goals) << level;
        for (std::size_t k = 0; k < goals; ++k) {
            // Slots spread evenly around x = 0. With four goals the middle index is 1.5, giving
            // -1.5, -0.5, 0.5 and 1.5 pitches; a single goal stands at 0. The cast comes before
            // the halving, as a whole-number division would make that middle 1 and shift even rows
            // by half a slot.
            const float x =
                (static_cast<float>(k) - static_cast<float>(goals - 1) / 2) * kGoalSlotPitch;
            EXPECT_FLOAT_EQ(popup->goalObjects[k]->localPosition.x, x) << level << " " << k;
        }
        popup->Close();
        RunSeconds(1);
    }
}

TEST_F(LobbyPopupsTest, OfflineTheAdvertIsHiddenAndPlayStillWorks) {
    LaunchToLobby();
    CloseAllPopups();
    // The connection goes before the popup opens, so the popup is built offline; the next test
    // calls the advert offer itself while offline.
    device.reachable = false;
    Tap("Start");
    EXPECT_FALSE(Shown("+3 Moves"));
    Tap("Play");
    EXPECT_TRUE(Reaches("Ingame"));
}

// Gone offline while the popup was up: the lost connection, no press logged, and no level.
TEST_F(LobbyPopupsTest, TheThreeMovesAdvertOfflineShowsTheLostConnectionAndLogsNoPress) {
    LaunchToLobby();
    CloseAllPopups();
    device.reachable = false;
    bool started = false;
    // The offer is called directly, with a flag in place of the level start, so the test can tell
    // that the callback never ran.
    OfferThreeMovesAdvert(TLog("LevelStartPopup"), [&started] { started = true; });
    RunFrames(2);
    EXPECT_FALSE(Logged("OnADRewardButton button"));
    EXPECT_FALSE(started);
    EXPECT_TRUE(adverts.rewardedShown.empty());
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->gameObject().name, "PopUpConnectionLost");
}

// The popup is gone when the server's answer comes: a level starts all the same, and an answer
// without one gives the map back.
TEST_F(LobbyPopupsTest, APopupBoundByNumberLoadsTheLevelAndRecoversWhenThereIsNone) {
    LaunchToLobby();
    CloseAllPopups();
    auto* missing =
        PopupManager::Instance()->ShowPopup<LevelStartPopup>(&PopupLibrary::LevelStartPopup);
    // Bound by number alone, the popup has no level data in hand and the start has to fetch the
    // level. For 77 none is found, which gives two errors in this order: one naming the number,
    // then "No Level".
    missing->SetData(77);
    RunSeconds(1);
    missing->OnStartLevel();
    // Checked before any frame runs: the blocker and the locked map must be in place when
    // OnStartLevel returns, not a frame later.
    EXPECT_TRUE(BlockerShown());
    EXPECT_FALSE(LobbyManager::Instance()->CanvasGroup()->interactable);
    RunSeconds(1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("77"), "No Level"));
    EXPECT_FALSE(BlockerShown());
    EXPECT_TRUE(LobbyManager::Instance()->CanvasGroup()->interactable);
    EXPECT_EQ(rt::Scenes::Current().activeName(), "Lobby");

    auto* stored =
        PopupManager::Instance()->ShowPopup<LevelStartPopup>(&PopupLibrary::LevelStartPopup);
    stored->SetData(3);
    RunSeconds(1);
    stored->OnStartLevel();
    EXPECT_TRUE(Reaches("Ingame"));
    EXPECT_EQ(GlobalDataStorage::Instance()->loadLevelData->gid, 3);
    EXPECT_FALSE(BlockerShown());
}

TEST_F(LobbyPopupsTest, TheStartButtonOffersTheMaxLevelAlertOnceEveryLevelIsCleared) {
    LaunchWithEveryLevelCleared();
    EXPECT_TRUE(Shown("ExtraLevel"));
    Tap("Start");
    ASSERT_NE(PopupOf<PopUpMaxLevelAlert>(), nullptr);
    // Later only dismisses the alert and leaves no popup behind, so Start has to be able to bring
    // it up a second time.
    Tap("Later");
    RunSeconds(1);
    EXPECT_EQ(Popup(), nullptr);
    Tap("Start");
    Tap("Play");
    RunSeconds(1);
    EXPECT_NE(PopupOf<PopUpRandomLevelStart>(), nullptr) << "its Play leads to the extra level";
}

TEST_F(LobbyPopupsTest, WithoutLivesTheBonusLivesComeFirstAndLeadBackToTheExtraLevel) {
    LaunchWithEveryLevelCleared();
    SpendAllLives();
    Tap("ExtraLevel");
    ASSERT_NE(PopupOf<BonusLifePopup>(), nullptr);
    Tap("Claim");
    RunSeconds(1);
    EXPECT_EQ(LifeSystem::Instance()->CurrentLifeCount(), 5);
    // The claim is remembered in the preferences, and this value decides which popup the next
    // shortage of lives brings: the free bonus at 0, the purchase at 1.
    EXPECT_EQ(rt::Preferences::Current().GetInt(kBonusLifeKey), 1);
    EXPECT_NE(PopupOf<PopUpRandomLevelStart>(), nullptr);
    EXPECT_EQ(TextOf("Hearts"), "5");
    CloseAllPopups();

    // Once claimed, lives are bought: the timer counts, and exactly 50 jewels buy five.
    SpendAllLives();
    DataManager::MyInfo().cash = 50;
    Tap("ExtraLevel");
    ASSERT_NE(PopupOf<BuyLifePopup>(), nullptr);
    RunSeconds(1);
    EXPECT_EQ(TextOf("Lives"), "0");
    // A life takes thirty minutes to come back, so a second after the last one was spent the timer
    // already reads 29 minutes and some seconds.
    EXPECT_THAT(TextOf("NextLife"), HasSubstr("+1 in 29:"));
    const std::string before = TextOf("NextLife");
    RunSeconds(2);
    EXPECT_NE(TextOf("NextLife"), before) << "the time to the next life counts down";
    Tap("Buy");
    // The purchase runs under the blocker, so its end is awaited before lives and jewels are read.
    ASSERT_TRUE(Await([] { return !BlockerShown(); }));
    EXPECT_EQ(LifeSystem::Instance()->CurrentLifeCount(), 5);
    EXPECT_EQ(DataManager::MyInfo().cash, 0);
    EXPECT_FALSE(BlockerShown());
    EXPECT_NE(PopupOf<PopUpRandomLevelStart>(), nullptr);
    CloseAllPopups();

    SpendAllLives();
    // One jewel below the price: the purchase must be refused and the 49 left untouched.
    DataManager::MyInfo().cash = 49;
    Tap("ExtraLevel");
    Tap("Buy");
    // Short of jewels: the way to the shop, which offers a player who never paid the starter
    // pack first.
    EXPECT_EQ(Popup()->gameObject().name, "PopUpStaterPack");
    Popup()->Close();
    RunSeconds(1);
    EXPECT_EQ(Popup()->gameObject().name, "PopUpJewelStore");
    EXPECT_EQ(DataManager::MyInfo().cash, 49);
}

// The last life still starts the extra level, and spends it.
TEST_F(LobbyPopupsTest, TheLastLifeStartsTheExtraLevel) {
    LaunchWithEveryLevelCleared();
    // Four of the five lives go, one by one, to leave exactly the last.
    for (int k = 0; k < 4; ++k) ASSERT_TRUE(LifeSystem::Instance()->UseLife());
    ASSERT_EQ(LifeSystem::Instance()->CurrentLifeCount(), 1);
    Tap("ExtraLevel");
    ASSERT_NE(PopupOf<PopUpRandomLevelStart>(), nullptr);
    Tap("Play");
    ASSERT_TRUE(Reaches("Ingame"));
    // The life is spent even though the start could not be reported to a server.
    EXPECT_EQ(LifeSystem::Instance()->CurrentLifeCount(), 0);
    EXPECT_THAT(TakeErrors(), ElementsAre("level start failed")) << "no server to answer";
}

// Both lives popups show the lives advert, and only a watched one gives the five lives.
TEST_F(LobbyPopupsTest, TheLivesAdvertsGiveFiveLivesOnlyWhenWatched) {
    LaunchWithEveryLevelCleared();
    for (const bool bonusClaimed : {false, true}) {
        // Writing the preference picks the popup without going through a claim, so the same steps
        // run against both.
        rt::Preferences::Current().SetInt(kBonusLifeKey, bonusClaimed ? 1 : 0);
        for (const bool watched : {false, true}) {
            SCOPED_TRACE(::testing::Message()
                         << "bonus claimed " << bonusClaimed << ", watched " << watched);
            SpendAllLives();
            adverts.rewards = watched;
            // The record of shown adverts grows from round to round; cleared, it must hold exactly
            // one entry after the tap.
            adverts.rewardedShown.clear();
            Tap("ExtraLevel");
            if (bonusClaimed) {
                ASSERT_NE(PopupOf<BuyLifePopup>(), nullptr);
            } else {
                ASSERT_NE(PopupOf<BonusLifePopup>(), nullptr);
            }
            Tap("Watch");
            RunSeconds(1);
            EXPECT_THAT(adverts.rewardedShown, ElementsAre(Enum_AD_Type::Life_Popup));
            EXPECT_EQ(LifeSystem::Instance()->CurrentLifeCount(), watched ? 5 : 0);
            EXPECT_EQ(TakeErrors().size(), watched ? 0U : 1U) << "an advert not watched is noted";
            CloseAllPopups();
        }
    }
}

TEST_F(LobbyPopupsTest, TheExtraLevelIsDrawnAmongTheStoredLevelsOnly) {
    LaunchWithEveryLevelCleared();
    // A store with a gap: only 5 and 9 are left.
    auto& levels = DataManager::LevelData().levelDataList;
    std::erase_if(levels, [](const auto& level) { return level->gid != 5 && level->gid != 9; });
    // One draw could land on a stored level by luck. A number picked blindly from 1 to 9 would hit
    // 5 or 9 in two cases out of nine, which twenty draws in a row will hardly repeat.
    for (int draw = 0; draw < 20; ++draw) {
        Tap("ExtraLevel");
        auto* popup = PopupOf<PopUpRandomLevelStart>();
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(popup->targetLevelData(), nullptr);
        EXPECT_THAT((std::vector{5, 9}), ::testing::Contains(popup->targetLevelData()->gid));
        popup->Close();
        RunSeconds(1);
    }

    // With nothing stored the blocker still closes, and a notice says why.
    levels.clear();
    Tap("ExtraLevel");
    RunSeconds(1);
    TakeErrors();
    EXPECT_FALSE(BlockerShown());
    ASSERT_NE(PopupOf<ErrorPopup>(), nullptr);
    EXPECT_THAT(PopupOf<ErrorPopup>()->errorMessage->text, HasSubstr("No levels"));
}

TEST_F(LobbyPopupsTest, TheRevealClosesItselfButNeverAPopupThatCameAfterIt) {
    // Rated already: the review offer after the reveal's scroll would cover the option popup.
    rt::Preferences::Current().SetInt("PopUpReview", 1);
    LaunchToLobby(21);
    auto* reveal = rt::World::Current().Find<PopUpNewStage>();
    ASSERT_NE(reveal, nullptr);
    // Other popups may stand in front of the reveal; they are closed one at a time until it is on
    // top.
    while (Popup() && Popup() != reveal) {
        Popup()->Close();
        RunSeconds(1);
    }
    reveal->Close();  // As the back key would.
    RunSeconds(1);
    LobbyManager::Instance()->PopUpOption();
    // Waits out the reveal's full showing time after it has already been closed. If its timer
    // closed whatever popup is on top, the option popup would be gone by now.
    RunSeconds(PopUpNewStage::kShownSeconds);
    EXPECT_NE(PopupOf<OptionPopup>(), nullptr);
}

TEST_F(LobbyPopupsTest, SoundChoicesHoldAtTheTitleTheLobbyAndInTheOptions) {
    LaunchToTitle();
    // The two choices differ on purpose, so that a lobby that reset them or mixed them up would
    // show in the volumes.
    DataManager::LocalOption().Option_SFX = false;
    DataManager::LocalOption().Option_BGM = true;
    Tap("Start");
    AwaitLobby();
    rt::Audio& audio = rt::Audio::Current();
    EXPECT_FALSE(DataManager::LocalOption().Option_SFX) << "the lobby keeps the choice";
    EXPECT_EQ(audio.CategoryVolume("SFX"), 0);
    EXPECT_EQ(audio.CategoryVolume("BGM"), rt::Audio::kMaxVolume);
    EXPECT_TRUE(audio.IsPlaying("BGM_Title"));
    CloseAllPopups();

    Tap("Option");
    EXPECT_TRUE(Shown("SoundOff"));
    EXPECT_FALSE(Shown("SoundOn"));
    EXPECT_TRUE(Shown("MusicOn"));
    EXPECT_FALSE(Shown("Disconnect")) << "nobody is logged in to the social network";
    // The buttons are named after the present state and not after what a tap does: tapping MusicOn
    // turns the music off and puts MusicOff in its place.
    Tap("MusicOn");
    EXPECT_FALSE(audio.IsPlaying("BGM_Title"));
    EXPECT_EQ(audio.CategoryVolume("BGM"), 0);
    EXPECT_FALSE(DataManager::LocalOption().Option_BGM);
    Tap("MusicOff");
    EXPECT_TRUE(audio.IsPlaying("BGM_Title"));
    Tap("SoundOff");
    EXPECT_EQ(audio.CategoryVolume("SFX"), rt::Audio::kMaxVolume);
    EXPECT_TRUE(DataManager::LocalOption().Option_SFX);

    // Music off no longer silences the sound effects at the title.
    DataManager::LocalOption().Option_BGM = false;
    // Sound on and music off are both set before quitting, so the new run has to find them in what
    // was stored.
    runtime().Quit();
    Restart();
    LaunchToTitle();
    RunFrames(2);
    // Audio is looked up afresh, since the reference above was taken in the run that has ended.
    EXPECT_EQ(rt::Audio::Current().CategoryVolume("SFX"), rt::Audio::kMaxVolume);
    EXPECT_EQ(rt::Audio::Current().CategoryVolume("BGM"), 0);
}

}  // namespace
}  // namespace lark::test
