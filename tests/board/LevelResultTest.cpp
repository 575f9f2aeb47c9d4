/*
 * Plays small levels to their end and checks what the end sets off: the finale, the score, the
 * popups after a win or a loss, and the adverts and server reports tied to them. A test takes a
 * level from one of the fixture's recipes or draws its own, enters it through LevelPlayer or
 * SwitchTo, drags tiles and waits on game state with RunUntil. Much of the state it reads sits in
 * shared singletons and statics, so a test that plays a table of cases calls Restart and then
 * StartAdverts before it enters each level. The FakeAdverts member belongs to the fixture, so what
 * one case sets on it is still there for the next.
 */
#include <algorithm>

#include "board/flow/DropController.h"
#include "board/input/InputController.h"
#include "board/model/MapDataManager.h"
#include "board/result/FinaleController.h"
#include "board/result/LevelResultChecker.h"
#include "board/result/ScoreController.h"
#include "board/result/ScoreManager.h"
#include "data/config/GameOptionInfo.h"
#include "framework/events/ObserverData.h"
#include "framework/ui/BackButtonHandler.h"
#include "level_ui/popups/LevelFailPopups.h"
#include "level_ui/popups/PopUpLevelSuccess.h"
#include "net/NetworkClient.h"
#include "net/RequestEnums.h"
#include "net/records/Requests.h"
#include "runtime/audio/Audio.h"
#include "services/store/IAPManager.h"
#include "tests/support/FakeAdverts.h"
#include "tests/support/LevelTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class LevelResultTest : public LevelTest {
protected:
    // Reads a static member, so it needs no checker instance and works inside the captureless
    // lambdas given to RunUntil.
    static CURRENT_LEVEL_RESULT Result() { return LevelResultChecker::currentResult; }
    // Goes by the first letter of the slot's code, so a rocket counts whatever follows the R.
    static int RocketsOnBoard() {
        return static_cast<int>(std::ranges::count_if(
            MapDataManager::Instance()->GetAllSlots(),
            [](const TileSlot* slot) { return slot->code().starts_with("R"); }));
    }
    // Runs the game until the popup returned by Popup() is a T, and gives false if that never
    // comes about. With no popup open the cast yields null, which just means waiting on. A popup
    // of another type does not end the wait either.
    template <class T>
    bool Shows() {
        return RunUntil([] { return dynamic_cast<T*>(Popup()) != nullptr; });
    }
    // A level won by its first move, with `moves` moves.
    static LevelData Winnable(int moves) {
        // The goal b1_3 asks for three b1 tiles, which the first move collects. With `moves` at 1
        // the win leaves no move over; with 6 it leaves five for the finale.
        LevelData level = LevelFromPicture(kTwoMoves);
        level.goal_data = "b1_3";
        level.move = moves;
        return level;
    }
    // A level lost by its first move.
    static LevelData Losable() {
        // No goal is set here, and the single move is spent by the first drag, so the level runs
        // out at once.
        LevelData level = LevelFromPicture(kTwoMoves);
        level.move = 1;
        return level;
    }
    // Losable, with spawners that keep moves on the board after the first.
    static LevelData LosableAndRefilled() {
        // The top row of the picture holds one spawner for each of the five columns. New tiles
        // fall in after a match, so there is something to play once extra moves have been granted.
        // Tests that run out twice need this level instead of Losable.
        LevelData level = LevelFromPicture(R"(
            v  v  v  v  v
            b1 b1 b2 b1 b3
            b4 b5 b4 b4 b5)");
        level.move = 1;
        return level;
    }
    // Leaves the fail popup open, ready for a Press. It returns void because the ASSERT macros can
    // only stand in a void function.
    void LoseFirstMove() {
        ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
        Drag(kFirstMove);
        ASSERT_TRUE(Shows<PopUpLevelFailSlide>());
    }
    // From the player's turn: one move left, played, and the continue refused.
    void RunOutAgainAndRefuse() {
        // Cuts the moves left to one, so that a single further move runs the level out again
        // however many had been granted.
        IngameDataStorage::Instance()->moveCount.Set(1);
        // The fixed seed makes the chosen move the same on each run. The move has to be looked up,
        // since the tiles that fell in decide what can be played.
        rt::SeededRandom random(7);
        Drag(LevelPlayer::RandomMove(random));
        ASSERT_TRUE(Shows<PopUpLevelFailSlide>());
        Press("No thanks");
    }

    FakeAdverts adverts;
};

// Swapping the last two tiles turns b1 b1 b2 b1 into b1 b1 b1 b2. The match meets the goal and
// leaves a lone b2, with which no further match can be made. The win has to take precedence over
// the dead board, so no restart popup may come up.
TEST_F(LevelResultTest, AWinningMoveThatLeavesNoMoveStillWins) {
    LevelData level = LevelFromPicture("b1 b1 b2 b1");
    level.goal_data = "b1_3";
    LevelPlayer player(level);
    player.Begin();
    player.Play({{2, 0}, {3, 0}});
    EXPECT_EQ(Result(), CURRENT_LEVEL_RESULT::SUCCESS);
    EXPECT_FALSE(dynamic_cast<PopUpLevelRestart*>(Popup()));
}

// Six moves less the winning one leave five, and the finale turns each into a rocket. The test
// follows the whole finale: the spacing of the rockets, the board at rest afterwards, and the
// score held alike in three places.
TEST_F(LevelResultTest, TheFinaleTurnsEachMoveLeftIntoARocketThenWinsOnASettledBoard) {
    LevelPlayer player(Winnable(6));
    player.Begin();
    Drag(kFirstMove);
    // Stops as the finale starts, so that the move count and the score below are read before any
    // rocket adds to them.
    ASSERT_TRUE(RunUntil([] { return Result() == CURRENT_LEVEL_RESULT::FINALE; }));
    EXPECT_EQ(IngameDataStorage::Instance()->moveCountBeforeFinale, 5);
    const int scoreBefore = ScoreController::Instance()->Score();

    // Five rockets, 0.1 s of game time apart.
    const FinaleController& finale = *LevelResultChecker::Instance()->finaleController;
    std::vector<std::int64_t> madeAt;
    // The condition doubles as a recorder. Whenever the finale's list has grown past madeAt it
    // notes the current frame, at most one entry per call, and it ends the wait when the result is
    // no longer FINALE.
    ASSERT_TRUE(RunUntil([&] {
        if (finale.convertedRockets().size() > madeAt.size()) {
            madeAt.push_back(runtime().clock().frameCount());
        }
        return Result() != CURRENT_LEVEL_RESULT::FINALE;
    }));
    // Checked with ASSERT because the gaps measured below mean nothing if a rocket was missed.
    ASSERT_EQ(madeAt.size(), 5u);
    for (std::size_t i = 1; i < madeAt.size(); ++i) {
        // The clock runs at 1.3 times real time, so 0.1 s of game time is 0.1 / 1.3 * 60, about
        // 4.6 frames. With a tolerance of 1, gaps of 4 or 5 frames pass while 3 or 6 fail.
        EXPECT_NEAR(static_cast<double>(madeAt[i] - madeAt[i - 1]), 0.1 / 1.3 * 60, 1) << i;
    }
    EXPECT_EQ(Result(), CURRENT_LEVEL_RESULT::SUCCESS);
    // A lock left behind would keep tiles from falling, so the finale has to end with none held.
    EXPECT_FALSE(DropController::Instance()->HasDropLock());
    EXPECT_EQ(RocketsOnBoard(), 0);
    EXPECT_EQ(Moves(), 0);

    // 3000 for each 1/60 s of the 1 s count-down (game time), 100 for each rocket made, and
    // what the rockets hit.
    const int countDown = 3000 * 47;
    // One second of game time lasts 60 / 1.3, about 46.2 frames, which rounds up to 47 steps of
    // 3000, or 141,000. The five rockets add 500. The check is a lower bound because what the
    // rockets hit depends on the board.
    EXPECT_GE(ScoreController::Instance()->Score(), scoreBefore + countDown + 500);
    EXPECT_EQ(ScoreManager::Instance()->totalScore().Get(), ScoreController::Instance()->Score());
    EXPECT_EQ(IngameDataStorage::Instance()->score, ScoreController::Instance()->Score());
}

TEST_F(LevelResultTest, AFinaleMakesNoMoreRocketsThanCandidatesAndNothingFromNoMoves) {
    // With one move the winning swap uses it up, so nothing is left to convert. With 99 there are
    // 98 left but just 45 open slots, nine in each of the five columns, and the slots set the
    // limit.
    const struct {
        int moves, rockets;
    } cases[] = {{1, 0}, {99, 45}};  // Every open slot of the five columns is a candidate.
    for (const auto& [moves, rockets] : cases) {
        Restart();
        adverts.StartAdverts();
        LevelPlayer player(Winnable(moves));
        player.Begin();
        player.Play(kFirstMove);
        // 60 + 600 + 3000 = 3660, the whole score of a win by one match of three with no finale
        // after it.
        const int afterMatch = 3 * 20 + 3 * 200 + 3 * 1000;
        EXPECT_EQ(Result(), CURRENT_LEVEL_RESULT::SUCCESS) << moves;
        EXPECT_EQ(GameManager::Instance()
                      ->getController<LevelResultChecker>()
                      ->finaleController->convertedRockets()
                      .size(),
                  static_cast<std::size_t>(rockets));
        EXPECT_EQ(Moves(), 0);
        // The exact score is known just for the case without rockets; with 45 of them it depends
        // on what they hit.
        if (rockets == 0) {
            EXPECT_EQ(ScoreController::Instance()->Score(), afterMatch);
        }
    }
}

// A lost level must hold back its popup while collected pieces are still in the air, then record
// the fail a single time. Plain game objects play the pieces, so the test decides when each one
// lands.
TEST_F(LevelResultTest, TheResultWaitsForFlyingPiecesAndActsOnce) {
    SwitchTo(Losable());
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    LevelResultChecker& checker = *LevelResultChecker::Instance();
    rt::GameObject& first = rt::GameObject::Create("Piece1");
    rt::GameObject& second = rt::GameObject::Create("Piece2");
    checker.AddCollectingEffect(&first);
    checker.AddCollectingEffect(&second);
    // Taken before the move, so that the last check measures the rise and does not depend on an
    // earlier count.
    const int fails = DataManager::StatisticInfo().current_level_fail_count;

    Drag(kFirstMove);
    ASSERT_TRUE(RunUntil([] { return Result() == CURRENT_LEVEL_RESULT::FAIL; }));
    // The result is already FAIL here. The extra second shows that the popup is held back by the
    // two pieces and not merely slow to open.
    RunSeconds(1);
    EXPECT_FALSE(Popup());
    checker.RemoveCollectingEffect(&first);
    // The repeat must not be taken for the landing of the second piece. If removals were simply
    // counted, two calls would empty a list of two and open the popup early.
    checker.RemoveCollectingEffect(&first);  // Not in the list any more.
    EXPECT_FALSE(Popup());
    checker.RemoveCollectingEffect(&second);
    ASSERT_TRUE(Shows<PopUpLevelFailSlide>());
    // Both calls come after the fail has been acted on: one is a late removal, the other a direct
    // run of the checker's step. The count must stay at one more than before.
    checker.RemoveCollectingEffect(&second);
    checker.execute({});
    EXPECT_EQ(DataManager::StatisticInfo().current_level_fail_count, fails + 1);
}

// As on the fail road: a success waits for the pieces still flying, and the last landing, or any
// later call, does not record it a second time.
TEST_F(LevelResultTest, TheSuccessWaitsForFlyingPiecesAndActsOnce) {
    // Zeroed so that the checks below can name plain totals: 0 while the pieces fly, 1 after they
    // have landed.
    GlobalDataStorage::Instance()->levelSuccessTotalCount = 0;
    SwitchTo(Winnable(1));
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    LevelResultChecker& checker = *LevelResultChecker::Instance();
    rt::GameObject& first = rt::GameObject::Create("Piece1");
    rt::GameObject& second = rt::GameObject::Create("Piece2");
    rt::GameObject& late = rt::GameObject::Create("Piece3");
    // Just two of the three pieces are in the list when the move is made. The third joins after
    // the list has emptied once, which would set off the success again if emptying the list were
    // all it took.
    checker.AddCollectingEffect(&first);
    checker.AddCollectingEffect(&second);

    Drag(kFirstMove);
    ASSERT_TRUE(RunUntil([] { return Result() == CURRENT_LEVEL_RESULT::SUCCESS; }));
    RunSeconds(1);
    EXPECT_FALSE(Popup());
    EXPECT_EQ(GlobalDataStorage::Instance()->levelSuccessTotalCount, 0);
    checker.RemoveCollectingEffect(&first);
    checker.RemoveCollectingEffect(&first);  // Not in the list any more.
    EXPECT_FALSE(Popup());
    checker.RemoveCollectingEffect(&second);
    // A piece that lands before the popup has opened.
    checker.AddCollectingEffect(&late);
    checker.RemoveCollectingEffect(&late);
    ASSERT_TRUE(Shows<PopUpLevelSuccess>());
    checker.RemoveCollectingEffect(&second);
    RunSeconds(1);
    // The list has emptied twice by now and one removal found nothing to remove, yet one success
    // is counted and one popup exists.
    EXPECT_EQ(GlobalDataStorage::Instance()->levelSuccessTotalCount, 1);
    EXPECT_EQ(rt::World::Current().FindAll<PopUpLevelSuccess>().size(), 1u);
    // A second popup queued behind the first would show itself once the first is closed.
    Popup()->Close();
    RunSeconds(1);
    EXPECT_FALSE(Popup());
}

// The player's skip makes the rockets that are still to come at once; none is lost, nor the
// count-down's score. No tap reaches it yet: nothing puts the input into its finale state.
TEST_F(LevelResultTest, ASkippedFinaleKeepsItsRocketsAndItsScore) {
    LevelPlayer player(Winnable(6));
    player.Begin();
    Drag(kFirstMove);
    ASSERT_TRUE(RunUntil([] { return Result() == CURRENT_LEVEL_RESULT::FINALE; }));
    const int scoreBefore = ScoreController::Instance()->Score();
    FinaleController& finale = *LevelResultChecker::Instance()->finaleController;
    // Skips with one rocket made and four to come, so the skip meets both a rocket waiting on its
    // timer and rockets not yet begun.
    ASSERT_TRUE(RunUntil([&] { return finale.convertedRockets().size() == 1; }));
    // One rocket is made already and the skip adds three, which gives the four checked below. The
    // fifth sits on a running timer and joins before the finale ends.
    finale.SkipFinale();
    EXPECT_TRUE(finale.IsSkip);
    // All queued at once; the one already waiting on its timer comes when that fires.
    EXPECT_EQ(finale.convertedRockets().size(), 4u);
    ASSERT_TRUE(RunUntil([] { return Result() != CURRENT_LEVEL_RESULT::FINALE; }));
    EXPECT_EQ(Result(), CURRENT_LEVEL_RESULT::SUCCESS);
    EXPECT_EQ(finale.convertedRockets().size(), 5u);
    EXPECT_EQ(RocketsOnBoard(), 0);
    EXPECT_EQ(Moves(), 0);
    // The same lower bound as for a finale that is left to run: 141,000 for the count-down and 500
    // for the five rockets. A skip that cut the count-down short would miss it.
    EXPECT_GE(ScoreController::Instance()->Score(), scoreBefore + 3000 * 47 + 500);
    EXPECT_EQ(IngameDataStorage::Instance()->score, ScoreController::Instance()->Score());
}

// The two cases stand on either side of the price: 500 jewels buy the moves and leave 0, while 499
// buy nothing and stay as they are.
TEST_F(LevelResultTest, FiveMovesCostFiveHundredJewelsAndArriveWithTheFlight) {
    const struct {
        int jewels;
        bool buys;
    } cases[] = {{500, true}, {499, false}};
    for (const auto& [jewels, buys] : cases) {
        Restart();
        adverts.StartAdverts();
        SwitchTo(Losable());
        // Set before the level is lost, so the fail popup meets exactly this many jewels when Buy
        // is pressed.
        DataManager::MyInfo().cash = jewels;
        LoseFirstMove();
        Press("Buy");
        if (!buys) {
            // Short: the way to the jewel shop. The level was entered without the title, so the
            // store has yet to start: it starts, and nothing opens over the popup.
            RunFrames(2);
            EXPECT_TRUE(IAPManager::IsReady());
            EXPECT_NE(dynamic_cast<PopUpLevelFailSlide*>(Popup()), nullptr);
            EXPECT_EQ(DataManager::MyInfo().cash, 499);
            continue;
        }
        // The jewels are gone as soon as the button is pressed, whereas the moves come later. The
        // two are checked apart for that reason.
        EXPECT_EQ(DataManager::MyInfo().cash, 0);
        RunFrames(5);
        EXPECT_EQ(Moves(), 0);  // Until the flight lands.
        ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
        EXPECT_EQ(Moves(), 5);
        // The result was FAIL when the popup opened. It has to be back at DEFAULT for the level to
        // be decided afresh after the bought moves.
        EXPECT_EQ(Result(), CURRENT_LEVEL_RESULT::DEFAULT);
    }
}

// The first refusal of the continue leads to the advert offer and its three moves. The next
// refusal in the same level goes past the offer to the restart popup.
TEST_F(LevelResultTest, TheAdvertOfferAlternatesAndItsMovesLetPlayGoOn) {
    SwitchTo(LosableAndRefilled());
    LoseFirstMove();
    Press("No thanks");
    ASSERT_TRUE(Shows<PopUpIngameMoveRewardAD>());
    Press("Watch");
    EXPECT_THAT(adverts.rewardedShown, ElementsAre(Enum_AD_Type::move3_Popup));
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    EXPECT_EQ(Moves(), 3);

    // Out again: no second offer, straight to the restart popup.
    RunOutAgainAndRefuse();
    EXPECT_TRUE(Shows<PopUpLevelRestart>());
}

TEST_F(LevelResultTest, AnAdvertThatIsNotReadyRewardsAtOnceAndOfflineShowsANotice) {
    // The two obstacles are set together and lifted one at a time. Offline comes first and shows
    // the notice; once online, the advert that is not ready still grants the moves.
    SwitchTo(Losable());
    adverts.ready = false;
    device.reachable = false;
    LoseFirstMove();
    Press("No thanks");
    ASSERT_TRUE(Shows<PopUpIngameMoveRewardAD>());
    Press("Watch");
    // Compares the first 19 characters, the length of PopUpConnectionLost, so anything appended to
    // the object's name does not matter.
    EXPECT_EQ(Popup()->gameObject().name.substr(0, 19), "PopUpConnectionLost");
    // Closing the notice has to bring the offer back, or the player would lose the chance to try
    // again once online.
    Popup()->Close();
    ASSERT_TRUE(Shows<PopUpIngameMoveRewardAD>());

    device.reachable = true;
    Press("Watch");
    // The three moves come although no advert was shown.
    EXPECT_TRUE(adverts.rewardedShown.empty());
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    EXPECT_EQ(Moves(), 3);
}

// Each +3 earned by an advert is reported once, whether an advert played or none was ready.
TEST_F(LevelResultTest, EachEarnedThreeMovesReportsOneAdvertView) {
    // The first three cases press Watch on the offer, the last three decline it and press Advert
    // on the restart popup. Both buttons owe one report when the reward is granted, with or
    // without an advert, and none when the advert fails.
    const struct {
        bool restartPopup, ready, rewards;
        int reports;
    } cases[] = {{false, true, true, 1}, {false, false, true, 1}, {false, true, false, 0},
                 {true, true, true, 1},  {true, false, true, 1},  {true, true, false, 0}};
    for (const auto& [restartPopup, ready, rewards, reports] : cases) {
        adverts.ready = ready;
        adverts.rewards = rewards;
        Restart();
        adverts.StartAdverts();
        SwitchTo(Losable());
        int views = 0;
        // Added after Restart, so that it listens to the client this case uses. Other kinds of
        // event cast to null and add 0.
        NetworkClient::Instance()->networkCore().kept.Add(
            {this, [&views](const NetEvent& ev) {
                 const auto* view = ev.As<Net_ADView>();
                 views += view && view->aid == static_cast<int>(TO_SERVER_LOG_ADID::ADD_3_MOVE);
             }});
        LoseFirstMove();
        Press("No thanks");
        ASSERT_TRUE(Shows<PopUpIngameMoveRewardAD>());
        if (restartPopup) {
            Press("No thanks");
            ASSERT_TRUE(Shows<PopUpLevelRestart>());
            Press("Advert");
        } else {
            Press("Watch");
        }
        if (!rewards) TakeErrors();  // The failed reward's line.
        RunSeconds(2);
        EXPECT_EQ(views, reports) << restartPopup << ready << rewards;
    }
}

// The extra-moves popup, declined or with an advert that fails, shows an interstitial when the
// run's try count is at least one and even.
TEST_F(LevelResultTest, TheExtraMovesPopupShowsAnInterstitialOnAnEvenTryCount) {
    // Zero is even but below one, so it shows nothing; 2 and 4 do, 1 and 3 do not. The last two
    // cases repeat 2 and 1 with an advert that fails in place of a refusal.
    const struct {
        int tries;
        bool advert;
    } cases[] = {{0, false}, {1, false}, {2, false}, {3, false}, {4, false}, {2, true}, {1, true}};
    for (const auto& [tries, advert] : cases) {
        Restart();
        adverts.StartAdverts();
        SwitchTo(Losable());
        adverts.rewards = false;
        LoseFirstMove();
        // Set after the loss and before the offer opens, then cleared before its button is
        // pressed. A popup that read the count at the press would find 0 and show no interstitial
        // for 2 or 4, so the count has to be taken as it opens.
        DataManager::StatisticInfo().level_try_all_count_this_session = tries;
        Press("No thanks");
        ASSERT_TRUE(Shows<PopUpIngameMoveRewardAD>());
        DataManager::StatisticInfo().level_try_all_count_this_session = 0;  // As a save does.
        Press(advert ? "Watch" : "No thanks");
        if (advert) TakeErrors();  // The failed reward's line.
        ASSERT_TRUE(Shows<PopUpLevelRestart>());
        EXPECT_EQ(adverts.interstitials, tries >= 1 && tries % 2 == 0 ? 1 : 0) << tries << advert;
        // The counter lives in the fixture and would carry over into the next case.
        adverts.interstitials = 0;
    }
}

// Every road from running out to the restart popup tells the server of the fail once, online:
// also the one that skips the advert offer because it came the time before.
TEST_F(LevelResultTest, EachRoadToTheRestartPopupSendsOneFailCountOnline) {
    enum class Road { RefuseAdvert, AdvertFails, SkipOfferAfterAdvert };
    // Offline cases expect 0 because the count is neither sent nor kept. On the road that skips
    // the offer the level runs out twice but counts once: the first time ended in three more
    // moves, the second at the restart popup.
    const struct {
        Road road;
        bool online;
        int counts;
    } cases[] = {{Road::RefuseAdvert, true, 1},
                 {Road::RefuseAdvert, false, 0},
                 {Road::AdvertFails, true, 1},
                 {Road::SkipOfferAfterAdvert, true, 1},
                 {Road::SkipOfferAfterAdvert, false, 0}};
    for (const auto& [road, online, counts] : cases) {
        Restart();
        adverts.StartAdverts();
        SwitchTo(LosableAndRefilled());
        adverts.rewards = road != Road::AdvertFails;
        int sent = 0;
        NetworkClient::Instance()->networkCore().kept.Add(
            {this,
             [&sent](const NetEvent& ev) { sent += ev.As<Net_LevelFailCount>() != nullptr; }});
        LoseFirstMove();
        // Changed after the loss and before the refusal, so the choice made on the popup meets the
        // connection that the case asks for.
        device.reachable = online;
        Press("No thanks");
        ASSERT_TRUE(Shows<PopUpIngameMoveRewardAD>());
        if (road == Road::RefuseAdvert) {
            Press("No thanks");
        } else {
            device.reachable = true;  // Offline, the advert only shows the lost connection.
            Press("Watch");
            if (road == Road::AdvertFails) TakeErrors();  // The failed reward's line.
        }
        if (road == Road::SkipOfferAfterAdvert) {
            ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
            // Puts the case's own connection back after the advert, before the second refusal that
            // leads to the restart popup.
            device.reachable = online;
            RunOutAgainAndRefuse();
        }
        ASSERT_TRUE(Shows<PopUpLevelRestart>());
        RunSeconds(1);
        EXPECT_EQ(sent, counts) << static_cast<int>(road) << online;
    }
}

TEST_F(LevelResultTest, TheRestartAdvertGivesThreeMovesOnceAtTheNextStart) {
    SwitchTo(Losable());
    LoseFirstMove();
    Press("No thanks");
    ASSERT_TRUE(Shows<PopUpIngameMoveRewardAD>());
    Press("No thanks");
    ASSERT_TRUE(Shows<PopUpLevelRestart>());
    Press("Advert");
    // Four is the level's single move plus the three rewarded ones. Waiting for both conditions
    // passes over a turn that still shows another count.
    ASSERT_TRUE(RunUntil([] { return LevelPlayer::IsPlayersTurn() && Moves() == 4; }));
    // The flag carries the reward over the restart. It must be down again by now, or the start
    // after this one would grant three more.
    EXPECT_FALSE(GlobalDataStorage::Instance()->ShownAdd3moveRewardAD);
}

TEST_F(LevelResultTest, TheBackKeyOnTheRestartPopupLeavesTheLevel) {
    SwitchTo(Losable());
    BackButtonHandler::Instance()->StartBackButtonEvent();
    LoseFirstMove();
    Press("No thanks");
    ASSERT_TRUE(Shows<PopUpIngameMoveRewardAD>());
    Press("No thanks");
    ASSERT_TRUE(Shows<PopUpLevelRestart>());
    RunSeconds(1);
    rt::Input::Current().ReleaseBackKey();
    EXPECT_TRUE(Reaches("Lobby"));
}

TEST_F(LevelResultTest, TheBackKeyPausesOnlyAnIdleBoard) {
    SwitchTo(Winnable(5));
    BackButtonHandler::Instance()->StartBackButtonEvent();
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    Drag(kFirstMove);
    // A few frames into the swap the board is still busy, so the back key has to be ignored. The
    // level then plays on through its finale to the success popup.
    RunFrames(4);
    rt::Input::Current().ReleaseBackKey();
    RunFrames(2);
    EXPECT_FALSE(Popup());
    EXPECT_TRUE(Shows<PopUpLevelSuccess>());
}

TEST_F(LevelResultTest, TheRestartPopupShowsEachGoalOnceByItsDisplayCode) {
    using Goal = PopUpLevelRestart::ShownGoal;
    // The first case maps opu2 to opu1 and tsf3 to tsf2g, skips the empty part, and drops ocu_3,
    // since ocu takes its count from a third field, as in ocu_x_7. In the second, ot_3 and otc_5
    // share the code ot and the later count, 5, stays. In the third, b2 has no count and is left
    // out, while b1 keeps its first place with its last count, 6.
    const struct {
        const char* goals;
        std::vector<Goal> shown;
    } cases[] = {
        {"opu2_10/tsf3_4//ocu_3", {{"opu1", "10"}, {"tsf2g", "4"}}},
        {"oto1_2/ot_3/otc_5/oro2_1/tsf1_2",
         {{"otob", "2"}, {"ot", "5"}, {"oro1", "1"}, {"tsf1g", "2"}}},
        {"b1_5/ocu_x_7/b2/b1_6", {{"b1", "6"}, {"ocu", "7"}}},
        {"", {}},
    };
    for (const auto& [goals, shown] : cases) {
        EXPECT_EQ(PopUpLevelRestart::ParseGoalData(goals), shown) << goals;
    }
}

// Its record asks for one spread; the level shows every slot that can still take a tile.
TEST_F(LevelResultTest, TheRestartPopupOfASpreadLevelShowsTheCountThatTheLevelShows) {
    LevelData level = LosableAndRefilled();
    level.game_mode = GameDefine::SPLASH_MODE;
    level.goal_data = "tsp_1";
    SwitchTo(level);
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    // Read before the move, since the popup has to show what the level asked for at its start: the
    // slots of all five columns, not the 1 in the record.
    const int asked = IngameDataStorage::Instance()->collectGoals.at("tsp");
    EXPECT_EQ(asked, 5 * GameDefine::MAX_ROW);

    LoseFirstMove();
    Press("No thanks");
    ASSERT_TRUE(Shows<PopUpIngameMoveRewardAD>());
    Press("No thanks");
    ASSERT_TRUE(Shows<PopUpLevelRestart>());
    // Collects the texts under the goal panel, whichever they are, so the checks ask whether a
    // number is among them and not where it stands.
    std::vector<std::string> counts;
    for (const rt::Text* text :
         static_cast<PopUpLevelRestart*>(Popup())->goalPanel->GetAllInChildren<rt::Text>()) {
        counts.push_back(text->text);
    }
    EXPECT_THAT(counts, ::testing::Contains(std::to_string(asked)));
    EXPECT_THAT(counts, ::testing::Not(::testing::Contains("1")));
}

TEST_F(LevelResultTest, AnInterstitialIsDueOnceTheSuccessCountReachesTwo) {
    GameOptionInfo::Ad_interstitial_on = true;
    GlobalDataStorage::Instance()->levelSuccessTotalCount = 5;  // Counted while it was off.
    LevelData level = Winnable(1);
    level.gid = 12;
    SwitchTo(level);
    DataManager::UserInfo().myInfo.current_game_level = 12;
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    Drag(kFirstMove);
    ASSERT_TRUE(Shows<PopUpLevelSuccess>());
    EXPECT_TRUE(GlobalDataStorage::Instance()->canShowInterstitialAD);
    // Once an interstitial is due the count starts again from 0. Here 5 plus this win makes 6,
    // past the limit of two, so the test is for reaching the limit and not for equalling it.
    EXPECT_EQ(GlobalDataStorage::Instance()->levelSuccessTotalCount, 0);
}

TEST_F(LevelResultTest, TheScoreCountsStarsAtTheirThresholdsAndStartsAgainWithEachLevel) {
    LevelData level = Winnable(9);
    level.star_point_1 = 60;
    level.star_point_2 = 100;
    level.star_point_3 = 200;
    LevelPlayer player(level);
    player.Begin();
    ScoreController& score = *ScoreController::Instance();
    // The running scores are 59, 60, 199, 200 and 50. A star comes when its threshold is reached
    // exactly, as at 60 and 200, and stars once earned stay when the score falls back to 50.
    const struct { int add, stars; } steps[] = {{59, 0}, {1, 1}, {139, 2}, {1, 3}, {-150, 3}};
    for (const auto& [add, stars] : steps) {
        score.AddEachScore(add);
        EXPECT_EQ(score.StarPoint(), stars) << score.Score();
    }
    EXPECT_EQ(ScoreManager::Instance()->totalScore().Get(), 50);

    Restart();
    adverts.StartAdverts();
    LevelPlayer again(level);
    again.Begin();
    // The same level is entered again after ending at 50, so a total carried over would show here.
    EXPECT_EQ(ScoreManager::Instance()->totalScore().Get(), 0);
}

// Due on level 7, or from the second success on above level 6, and never for a paying player.
TEST_F(LevelResultTest, AnInterstitialIsDueAtExactlyItsCountAndLevel) {
    // One earlier success plus this one makes two, which is due at level 12 but not at level 6.
    // Level 7 is due with its first success. The last two cases repeat due ones for a paying
    // player and expect none.
    const struct {
        int successesBefore, gid, current, paying;
        bool due;
    } cases[] = {{0, 12, 12, 0, false}, {1, 12, 12, 0, true}, {1, 12, 6, 0, false},
                 {1, 12, 7, 0, true},   {0, 7, 7, 0, true},   {0, 6, 6, 0, false},
                 {1, 12, 12, 1, false}, {0, 7, 7, 1, false}};
    for (const auto& c : cases) {
        Restart();
        adverts.StartAdverts();
        GameOptionInfo::Ad_interstitial_on = true;
        GlobalDataStorage::Instance()->levelSuccessTotalCount = c.successesBefore;
        LevelData level = Winnable(1);
        level.gid = c.gid;
        SwitchTo(level);
        DataManager::UserInfo().myInfo.current_game_level = c.current;
        DataManager::StatisticInfo().isPaymentUser = c.paying;
        ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
        Drag(kFirstMove);
        ASSERT_TRUE(Shows<PopUpLevelSuccess>());
        // Stays in force to the end of the loop body, so a failure of either check below prints
        // the case it belongs to.
        SCOPED_TRACE(testing::Message()
                     << c.successesBefore << " " << c.gid << " " << c.current << " " << c.paying);
        EXPECT_EQ(GlobalDataStorage::Instance()->canShowInterstitialAD, c.due);
        // A due interstitial resets the count to 0; otherwise this success is added, so 0 becomes
        // 1 and 1 becomes 2.
        EXPECT_EQ(GlobalDataStorage::Instance()->levelSuccessTotalCount,
                  c.due ? 0 : c.successesBefore + 1);
    }
}

// A reload that does not finish the level must leave nothing of the old scene listening.
TEST_F(LevelResultTest, ThreeReloadsLeaveOneListenerEach) {
    SwitchTo(LevelFromPicture(kTwoMoves));
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
        rt::Scenes::Current().LoadAsync("Ingame");
        // Waits until the old level's turn has gone. Without this the wait at the top of the next
        // round could be met by the scene that is about to be replaced.
        ASSERT_TRUE(RunUntil([] { return !LevelPlayer::IsPlayersTurn(); }));
    }
    ASSERT_TRUE(RunUntil(LevelPlayer::IsPlayersTurn));
    rt::Audio::Current().ClearHistory();
    // A swap that makes no match plays the mismatch sound. Each listener left over from the three
    // reloads would play it once more, so the history is cleared first and one entry expected.
    Drag({{0, 0}, {0, 1}});
    RunSeconds(1);
    EXPECT_EQ(std::ranges::count(rt::Audio::Current().history(), "qz_sfx_in_block_mismatch"), 1);
}

}  // namespace
}  // namespace lark::test
