/*
 * Runs whole levels through the level scene, from the opening slide over single turns to the ways
 * out: win, loss, quit, restart and a level that cannot be built. LevelPlayer enters a level
 * directly and records the logic steps of a turn, which TakeSteps hands over, while SwitchTo is
 * used where a test needs popups, scene changes or the lobby. Checks read the board, the game
 * manager's state and the shared storage after waiting for the player's turn. Two tests use a bare
 * board made with Build to reach limits and set-up errors, and the last fixture looks at what is
 * sent to the server.
 */
#include "board/LevelScene.h"

#include <limits>

#include "board/flow/DropController.h"
#include "board/flow/TurnCompleteController.h"
#include "board/input/HintController.h"
#include "board/input/InputController.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/LevelResultChecker.h"
#include "board/result/ScoreController.h"
#include "board/setup/BlockBoard.h"
#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "framework/events/ObserverData.h"
#include "framework/popup/PopupManager.h"
#include "framework/scene/KeepAlive.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/BackButtonHandler.h"
#include "framework/ui/UILoadingBlocker.h"
#include "level_ui/popups/IngamePopups.h"
#include "level_ui/popups/LevelFailPopups.h"
#include "level_ui/popups/PopUpLevelSuccess.h"
#include "lobby/LobbyScene.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/World.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/Text.h"
#include "services/ads/GoogleMobileAdsManager.h"
#include "tests/support/BoardTest.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/LevelTest.h"
#include "tests/support/ServerTest.h"

namespace lark::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class LevelSceneTest : public LevelTest {};

TEST_F(LevelSceneTest, ALevelStartsWithItsSlideThenFillsTheBoardAndOpensTheInput) {
    // The spawner in the last column is told to drop b1, and the slot below it starts empty. After
    // the fill the row reads b1 b1 b2 b1, which shows that the start waited for the falling tile.
    LevelData level = LevelFromPicture(R"(
        -  -  -  v
        b1 b1 b2 x)");
    level.drop_block_data = "___b1";
    LevelPlayer player(level);
    EXPECT_EQ(runtime().clock().timeScale, 1.3f);
    EXPECT_EQ(runtime().clock().fixedDeltaTime, 0.0167f);

    // Just before the slide is over the popup is still up, the board still waits off to the side
    // at x = -17, and the state is STARTING.
    RunSeconds(2.9f);
    EXPECT_TRUE(dynamic_cast<PopUpLevelStartSlidePopUp*>(Popup()));
    EXPECT_EQ(BlockBoard::Instance()->gameObject().position().x, -17);
    EXPECT_EQ(Manager().currentState, IN_GAME_STATE::STARTING);

    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    EXPECT_EQ(BlockBoard::Instance()->gameObject().position().x, -4);
    EXPECT_BOARD("b1 b1 b2 b1");
    // The opening runs the closing steps of a turn without MATCHING, since nobody has swapped
    // anything and the board holds no match.
    EXPECT_EQ(player.TakeSteps(), "SHUFFLE LEVEL_RESULT_CHECK TURNCOMPLETE");
    EXPECT_EQ(Manager().currentState, IN_GAME_STATE::PLAYING);
}

// The upper row holds two ready triples. Both go in the opening, leaving the lower row, and score
// 120 + 180 = 300. No move is charged, so the count stays at 99.
TEST_F(LevelSceneTest, MatchesThatTheLevelStartsWithArePlayedBeforeThePlayersTurn) {
    LevelPlayer player(LevelFromPicture(R"(
        b1 b1 b1 b2 b2 b2
        b4 b5 b4 b4 b5 b3)"));
    player.Begin();
    EXPECT_BOARD("b4 b5 b4 b4 b5 b3");
    EXPECT_EQ(ScoreController::Instance()->Score(), 60 * 2 + 60 * 3);
    EXPECT_EQ(IngameDataStorage::Instance()->comboCount, 1);
    EXPECT_EQ(Moves(), 99);
    EXPECT_THAT(player.TakeSteps(),
                ::testing::EndsWith("DROP SHUFFLE LEVEL_RESULT_CHECK TURNCOMPLETE"));
}

TEST_F(LevelSceneTest, BoostersAndRewardedMovesAreTakenOnceAtTheStart) {
    GlobalDataStorage& storage = *GlobalDataStorage::Instance();
    // Both gifts are placed in storage before the level is entered, as they would be by the
    // screens that lead to it.
    storage.ShownAdd3moveRewardAD = true;
    storage.AddBooster({});
    LevelPlayer player(LevelFromPicture(kTwoMoves));
    ASSERT_TRUE(RunUntil([&] { return !storage.ShownAdd3moveRewardAD; }));
    // The two are used at different moments. Shortly after the rewarded moves have been taken, the
    // booster is still in storage and nothing falls yet; it is gone once play has begun.
    RunSeconds(0.4f);
    EXPECT_TRUE(storage.HasNormalBooster());
    EXPECT_FALSE(BoardBench::IsDropping());

    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    RunSeconds(1);
    EXPECT_EQ(Moves(), 99 + 3);
    EXPECT_FALSE(storage.HasNormalBooster());
}

TEST_F(LevelSceneTest, ATurnRunsEveryStepOnceAndAFailedSwapIsUndone) {
    LevelPlayer player(LevelFromPicture(kTwoMoves));
    player.Begin();
    // Empties the record of the opening's steps, so the next reading holds those of the swap
    // alone.
    player.TakeSteps();

    // A swap without a match goes no further than MATCHING, puts the tiles back and costs no move:
    // after the good swap below, the count is 98 and not 97.
    player.Play({{0, 0}, {0, 1}});
    EXPECT_EQ(player.TakeSteps(), "MATCHING");
    EXPECT_BOARD(kTwoMoves);

    player.Play(kFirstMove);
    EXPECT_EQ(player.TakeSteps(),
              "MATCHING SPECIAL_BLOCK_MAKE DROP SHUFFLE LEVEL_RESULT_CHECK TURNCOMPLETE");
    EXPECT_EQ(Moves(), 98);
    EXPECT_TRUE(Manager().getController<HintController>()->isRunning());
}

// Nine rockets in each of four rows and seven in the last make 43. The swap drops a b5 between the
// b5 rocket and the b5 in the bottom row, and that match starts the chain. The goals of 99 cannot
// be met, so no win cuts the turn short.
TEST_F(LevelSceneTest, ABoardFullOfRocketsGoesOffInOneTurnAndEachBlockCountsOnce) {
    LevelData level = LevelFromPicture(R"(
        R1_b1 R0_b2 R1_b3 R0_b4 R1_b1 R0_b2 R1_b3 R0_b4 R1_b1
        b5    b6    b5    b6    b5    b6    b5    b6    b5
        R0_b3 R1_b4 R0_b1 R1_b2 R0_b3 R1_b4 R0_b1 R1_b2 R0_b3
        b6    b5    b6    b5    b6    b5    b6    b5    b6
        R1_b1 R0_b2 R1_b3 R0_b4 R1_b1 R0_b2 R1_b3 R0_b4 R1_b1
        b5    b6    b5    b6    b5    b6    b5    b6    b5
        R0_b3 R1_b4 R0_b1 R1_b2 R0_b3 R1_b4 R0_b1 R1_b2 R0_b3
        b6    b5    b6    b5    b6    b5    b6    b5    b6
        R1_b5 b7    b5    R0_b1 R0_b2 R0_b1 R0_b2 R0_b1 R0_b2)");
    level.goal_data = "b5_99/b6_99";
    LevelPlayer player(level);
    player.Begin();
    // Compares the whole code, so R matches rockets and b5 matches plain b5 tiles.
    const auto onBoard = [](std::string_view code) {
        return std::ranges::count(MapDataManager::Instance()->GetAllSlots(), code, &TileSlot::code);
    };
    const auto heard = [](std::string_view sound) {
        return std::ranges::count(rt::Audio::Current().history(), sound);
    };
    ASSERT_EQ(onBoard("R"), 43);

    player.Play({{1, 1}, {1, 0}});
    const auto rocketsMade = heard("qz_sfx_in_block_common_creation");
    EXPECT_GT(heard("qz_sfx_in_rocket_shoot"), 35);
    // Balances the books: each rocket, from the start or made on the way, has either been fired or
    // still lies on the board. One fired twice or lost would upset the sum.
    EXPECT_EQ(heard("qz_sfx_in_rocket_shoot") + onBoard("R"), 43 + rocketsMade);
    const GoalCounts& goals = IngameDataStorage::Instance()->collectGoals;
    // The goal falls by one per tile collected, so 99 less what is left is the number collected.
    // With those still on the board it must give the 19 plain b5 tiles of the picture. A tile hit
    // by two rockets and counted twice would raise the sum. The same holds for the 18 of b6.
    EXPECT_EQ(99 - goals.at("b5") + onBoard("b5"), 19);
    EXPECT_EQ(99 - goals.at("b6") + onBoard("b6"), 18);
    EXPECT_FALSE(DropController::Instance()->HasDropLock());
    EXPECT_EQ(Moves(), 98);
}

TEST_F(LevelSceneTest, TheFlamingoAllowanceIsWhatTheLimitAndTheGoalLeave) {
    // One flamingo is on the board already, so the allowance is the smaller of limit and goal,
    // less one: 3 and 5 give 2, 3 and 2 give 1, and a 1 in either place gives 0.
    const struct {
        int limit, goal, allowance;
    } cases[] = {{3, 5, 2}, {3, 2, 1}, {3, 1, 0}, {1, 5, 0}};
    for (const auto& [limit, goal, allowance] : cases) {
        Restart();
        LevelData level = LevelFromPicture("b1 b1 b2 b1 brf");
        level.game_mode = GameDefine::BRING_DOWN_MODE;
        level.bringdown_max_count = limit;
        level.goal_data = rt::Format("brf_{0}", goal);
        LevelPlayer player(level);
        RunFrames(1);
        // Reads the value worked out by the set-up and plants a wrong 9 in its place. The check
        // after Begin then proves that the allowance is worked out again by the first turn, not
        // just left alone.
        EXPECT_EQ(std::exchange(TurnCompleteController::LEFT_FLAMINGO_COUNT, 9), allowance);
        player.Begin();
        EXPECT_EQ(TurnCompleteController::LEFT_FLAMINGO_COUNT, allowance);
    }
}

TEST_F(LevelSceneTest, AChangeOfFocusPausesOnlyAnIdleBoard) {
    LevelPlayer player(LevelFromPicture(kTwoMoves));
    player.Begin();
    Drag(kFirstMove);
    RunFrames(5);
    runtime().SetFocus(false);
    EXPECT_FALSE(Popup());

    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    // On an idle board a change of focus opens the options popup. The change after it must find
    // that popup open and not put another on top, hence the comparison of pointers.
    runtime().SetFocus(true);
    const PopupBase* options = Popup();
    EXPECT_TRUE(options);
    runtime().SetFocus(false);
    EXPECT_EQ(Popup(), options);
}

TEST_F(LevelSceneTest, NoPauseOpensBeforeTheFirstTurnOrWhileAnItemIsAimed) {
    LevelPlayer player(LevelFromPicture(kTwoMoves));
    // Waits for the opening slide to come and go, which leaves the short time before the first
    // turn when no popup is open.
    ASSERT_TRUE(RunUntil(Popup));
    ASSERT_TRUE(RunUntil([] { return !Popup(); }));
    Manager().BtnPause();
    EXPECT_FALSE(Popup());

    // Only the end of the first turn sets the input's state.
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    Manager().getController<InputController>()->ChangeState(INPUT_STATE::ITEM);
    // Another TURNCOMPLETE must leave the ITEM state in place. If it set the input back to normal,
    // the pause below would open over an item being aimed.
    Manager().executeLogic(LOGIC_SEQUENCE::TURNCOMPLETE, {}, false);
    Manager().BtnPause();
    EXPECT_FALSE(Popup());
}

TEST_F(LevelSceneTest, AWinShowsItsScoreRecordsItAndLeadsOnToTheNextLevel) {
    LevelData level = LevelFromPicture(kTwoMoves);
    level.goal_data = "b1_3";
    level.move = 1;
    // The win scores 3660, which lies between the second and third thresholds of 3000 and 9000, so
    // two stars are recorded.
    level.star_point_1 = 1000;
    level.star_point_2 = 3000;
    level.star_point_3 = 9000;
    SwitchTo(level);
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    EXPECT_EQ(DataManager::StatisticInfo().current_level_try_count, 1);
    ASSERT_EQ(DataManager::UserInfo().GetCurrentGameLevel(), 1);

    Drag(kFirstMove);
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<PopUpLevelSuccess*>(Popup()) != nullptr; }));
    EXPECT_EQ(Manager().currentState, IN_GAME_STATE::ENDING);
    // The result is in the history by the time the popup opens, so leaving the popup early cannot
    // lose it.
    EXPECT_EQ(DataManager::LevelHistoryDataContainer().GetHistory(1),
              (LevelHistory{.gid = 1, .starPoint = 2, .score = 3660}));
    RunSeconds(2);
    EXPECT_THAT(Texts(), ::testing::IsSupersetOf({"LEVEL 1", "3,660", "Next", "1 / 10"}));
    EXPECT_EQ(DataManager::UserInfo().GetCurrentGameLevel(), 2);

    Press("NextOrOk");
    ASSERT_TRUE(RunUntil(
        [] { return Popup() && Popup()->gameObject().name.starts_with("LevelStartPopup"); }));
    EXPECT_THAT(Texts(), Contains("LEVEL 2"));
    Press("Play");
    // The finished level is in the state ENDING, so waiting for PLAYING as well tells the new
    // level's turn from the old one's.
    ASSERT_TRUE(RunUntil([] {
        return LevelPlayer::IsPlayersTurn() && Manager().currentState == IN_GAME_STATE::PLAYING;
    }));
    EXPECT_EQ(IngameDataStorage::Instance()->loadedLevelData->gid, 2);
}

TEST_F(LevelSceneTest, OkOnTheSuccessPopupLeadsThroughTheLobbyIntoTheNextLevel) {
    LevelData level = LevelFromPicture(kTwoMoves);
    level.goal_data = "b1_3";
    level.move = 1;
    SwitchTo(level);
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    Drag(kFirstMove);
    ASSERT_TRUE(RunUntil([] { return dynamic_cast<PopUpLevelSuccess*>(Popup()) != nullptr; }));
    // Closes the popup without its Next button, and this road ends in the lobby instead of the
    // next level's start popup.
    Popup()->Close();  // As the back key does.
    ASSERT_TRUE(Reaches("Lobby"));

    RunSeconds(1);
    if (Popup()) Popup()->Close();  // The first entry of the day offers a gift.
    Press("Start");
    Press("Play");
    ASSERT_TRUE(Reaches("Ingame"));
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    // The win is recorded, so the lobby offers the next level.
    EXPECT_EQ(IngameDataStorage::Instance()->loadedLevelData->gid, 2);
}

// The second try of the run is even, so declining the extra moves shows an interstitial.
TEST_F(LevelSceneTest, ALostLevelCanBeTriedAgainOrLeft) {
    LevelData level = LevelFromPicture(kTwoMoves);
    level.move = 1;
    // Plays one lost try up to the restart popup. The board check at its start shows that a retry
    // builds the same board again, and the argument says whether the refusal should bring up an
    // interstitial.
    const auto lose = [this](bool interstitial) {
        ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
        EXPECT_BOARD(kTwoMoves);
        Drag(kFirstMove);
        ASSERT_TRUE(
            RunUntil([] { return dynamic_cast<PopUpLevelFailSlide*>(Popup()) != nullptr; }));
        Press("No thanks");
        ASSERT_TRUE(
            RunUntil([] { return dynamic_cast<PopUpIngameMoveRewardAD*>(Popup()) != nullptr; }));
        Press("No thanks");
        RunFrames(2);  // The advert comes up on the next frame.
        EXPECT_EQ(rt::World::Current().FindByName("AdvertOverlay") != nullptr, interstitial);
        // The restart popup is awaited after the overlay has gone. When no interstitial was due
        // this wait ends at once.
        ASSERT_TRUE(RunUntil([] { return !rt::World::Current().FindByName("AdvertOverlay"); }));
        ASSERT_TRUE(RunUntil([] { return dynamic_cast<PopUpLevelRestart*>(Popup()) != nullptr; }));
    };
    GoogleMobileAdsManager::Instance()->InitAD(Enum_AgeGrade::MaturAudience);  // As the title does.
    SwitchTo(level);
    lose(false);
    Press("Start");
    lose(true);
    Press("Leave");
    ASSERT_TRUE(Reaches("Lobby"));
}

// The back key opens the way out at any moment.
TEST_F(LevelSceneTest, ALevelCanBeLeftWhileRocketsAndGoalPiecesFly) {
    LevelData level = LevelFromPicture(R"(
        v     v  v  v  v     v  v  v  v
        R1_b1 b1 b2 b1 R0_b3 b2 b3 b2 R0_b3)");
    level.goal_data = "b2_99";
    SwitchTo(level);
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    // The swap lines up b1 tiles with the b1 rocket and sets it off, while the goal of 99 b2 keeps
    // the level from being won. The level is then left in the middle of the fall.
    Drag({{3, 0}, {2, 0}});
    ASSERT_TRUE(RunUntil(BoardBench::IsDropping));
    Manager().SlideOutAndFinish(GAME_FINISH_TYPE::QUIT);
    EXPECT_TRUE(Reaches("Lobby"));
    // Gives anything that outlived the level time to act. A late callback that reached for the old
    // board would show up here, in the lobby.
    RunSeconds(2);
}

TEST_F(LevelSceneTest, ALevelThatCannotBeBuiltLeavesNoBoardAndReturnsToTheLobby) {
    LevelData malformed = LevelFromPicture(kTwoMoves);
    // Two short rows do not make a board of the expected shape. The level must give up with one
    // error, no slots and no try counted, and then go back to the lobby.
    malformed.block_data = "b1/b2";
    SwitchTo(malformed);
    RunFrames(1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Level 1 cannot be played")));
    EXPECT_TRUE(MapDataManager::Instance()->GetAllSlots().empty());
    EXPECT_EQ(DataManager::StatisticInfo().current_level_try_count, 0);
    EXPECT_TRUE(Reaches("Lobby"));

    // A kind whose template makes no block, as content that lost its script would.
    Restart();
    SwitchTo(LevelFromPicture("b1 b2 T_b1"));
    // Replaces the template with one that adds nothing to its object. This has to happen before
    // the next frame, in which the board is built and the missing block is reported.
    rt::World::Current().RegisterTemplate("BlockTNT", [](rt::GameObject&) {});
    RunFrames(1);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("T_b1")));
    // The b1 and b2 of the same row must be given back too, so a build that fails halfway leaves
    // no blocks in use.
    EXPECT_TRUE(BlockFactory::Instance()->activatedBlocks().empty());
    EXPECT_TRUE(Reaches("Lobby"));
}

TEST_F(LevelSceneTest, ALevelEnteredBehindTheIntroWaitsForItAndTakesTheBlockerDown) {
    UILoadingBlocker& blocker = *UILoadingBlocker::Instance();
    blocker.ShowGameEnterEffect();
    SwitchTo(LevelFromPicture(kTwoMoves));
    ASSERT_TRUE(RunUntil([] { return Popup() != nullptr; }));
    // A popup up at this point means that the level waited: the enter effect must have ended
    // before the slide could open.
    EXPECT_TRUE(blocker.IsGameStartEffectEnd);
    EXPECT_FALSE(blocker.goFX_LoadingText->activeInHierarchy());
    EXPECT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
}

TEST_F(LevelSceneTest, TheLobbyGetsTheBackKeyBackFromTheLevel) {
    SwitchTo(LevelFromPicture(kTwoMoves));
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    // Blocks the key just before leaving, as if the level had been left at a moment when the key
    // was held back. The block must not follow the player into the lobby.
    BackButtonHandler::Instance()->BlockBackButton(true);
    Manager().LevelFinish(GAME_FINISH_TYPE::QUIT);
    ASSERT_TRUE(Reaches("Lobby"));
    RunFrames(2);  // The lobby's behaviours start.
    EXPECT_FALSE(BackButtonHandler::Instance()->IsBackButtonBlocking());
}

TEST_F(LevelSceneTest, FinishingReturnsEveryBlockEvenInTheMiddleOfAMerge) {
    LevelPlayer player(LevelFromPicture(". . b1 .\n b1 b1 b2 b1"));
    player.Begin();
    // Moves the upper b1 down between the others, which makes four in a row and so a merge.
    // Finishing in the middle of the fall then meets blocks that are neither at rest nor returned.
    Drag({{2, 1}, {2, 0}});
    ASSERT_TRUE(RunUntil(BoardBench::IsDropping));
    // A Ref reports through Expired when its object is gone, so the last wait can tell the old
    // manager from the one of the next level.
    const rt::Ref<GameManager> manager = &Manager();
    manager->LevelFinish(GAME_FINISH_TYPE::RESTART);
    RunSeconds(1);
    EXPECT_TRUE(manager->IsLevelFinish);
    EXPECT_FALSE(TurnCompleteController::IS_TURN_COMPLETE);
    EXPECT_TRUE(BlockFactory::Instance()->activatedBlocks().empty());
    EXPECT_BOARD(". . . .");

    // The manager has already finished once with RESTART. A second finish with NEXT must still be
    // obeyed and lead to a new level.
    manager->LevelFinish(GAME_FINISH_TYPE::NEXT);
    EXPECT_TRUE(RunUntil([&] { return manager.Expired() && LevelPlayer::IsPlayersTurn(); }));
}

TEST_F(LevelSceneTest, TheWaterStripAppearsOnceTheBoardHasSlidIn) {
    LevelPlayer player(LevelFromPicture("b1@tw b1@tw b2@tw b1@tw"));
    RunFrames(2);
    EXPECT_FALSE(rt::World::Current().FindByName("FX_BringdownWater"));
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    EXPECT_TRUE(rt::World::Current().FindByName("FX_BringdownWater"));
}

// A level that drops a single colour cascades until the player leaves.
TEST_F(LevelSceneTest, TheScoreOfAnEndlessCascadeStopsAtItsLimit) {
    Build("b1");
    // 10,000,000 times 300 is 3,000,000,000, more than the 2,147,483,647 that an int can hold. The
    // score has to stop at that limit, and the 20 added next must not push it over into negative
    // numbers.
    IngameDataStorage::Instance()->comboCount = 10'000'000;
    ScoreController::Instance()->AddComboScore(300);
    ScoreController::Instance()->AddEachScore(20);
    EXPECT_EQ(ScoreController::Instance()->Score(), std::numeric_limits<int>::max());
}

TEST_F(LevelSceneTest, AControllerThatIsMissingOrDoubledIsASetUpError) {
    // A bare board has no InputController and no logic steps, so asking for either throws. A
    // controller present twice is reported as an error and does not throw.
    Build("b1");
    EXPECT_THROW(Manager().getController<InputController>(), rt::Error);
    EXPECT_THAT(
        [] { Manager().executeLogic(LOGIC_SEQUENCE::MATCHING, {}, false); },
        ::testing::ThrowsMessage<rt::Error>("로직 에러: MATCHING이 로직 리스트에 없습니다."));
    EXPECT_THAT(TakeErrors(), ElementsAre("레벨 상태:DEFAULT"));

    Build("b1", {.addControllers = BoardBench::AddController<ScoreController>});
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("a second ScoreController")));
}

// Built on ServerTest, because this check needs the requests as the server receives them.
class LevelStartReportTest : public ServerTest {};

TEST_F(LevelStartReportTest, TheServerIsToldOfEachTry) {
    LevelPlayer player(LevelFromPicture(kTwoMoves));
    // The request arrives some time after the level has started, so the test waits for it first.
    // ElementsAre then also fails if more than one has come in.
    AwaitRequests(1);
    EXPECT_THAT(Received(), ElementsAre(HasSubstr("/saveLevelStartCount")));
}

}  // namespace
}  // namespace lark::test
