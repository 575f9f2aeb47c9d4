/*
 * Checks which swaps count as a move and what the game does with a board that has none. Small
 * drawn boards fix the rules of the move search; whole levels then run through the player to show
 * reshuffles, cascades and the end after too many failed deals. Reshuffles are counted by their
 * sound in the audio history, so tests that count over several rounds restart the runtime before
 * each. The last test holds the search and the hint against a plain search on many boards.
 */
#include <algorithm>

#include "board/flow/MoveSearch.h"
#include "board/flow/ShuffleChecker.h"
#include "board/input/HintController.h"
#include "board/matching/ComboChecker.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/result/LevelResultChecker.h"
#include "board/result/ScoreController.h"
#include "framework/events/ObserverData.h"
#include "runtime/audio/Audio.h"
#include "tests/support/BoardTest.h"
#include "tests/support/BruteForceMoves.h"
#include "tests/support/LevelPlayer.h"

namespace lark::test {
namespace {

class ShuffleTest : public BoardTest {
protected:
    // Counts over the whole history, not since the last call.
    static long Reshuffles() {
        return std::ranges::count(rt::Audio::Current().history(), "qz_sfx_in_shuffle");
    }
};

// Pictures with whether some swap on them is a move. In the first, swapping the last two blocks
// gives b1 b1 b1 b2, a line of three; in b1 b1 b2 b2 no swap brings a third b1 or b2 into line.
// The comparison with the plain search uses these boards too, so a row added here is tested there
// as well.
constexpr std::pair<const char*, bool> kMoveCases[] = {
    {"b1 b1 b2 b1", true},
    {"b1 b2 b1 b1", true},
    {"b2 b1 b3\n b1 b2 b1", true},
    {"b1\n b2\n b1\n b1", true},
    {"b1 b1 b2 b2", false},
    {"b1 b1 . b1", false},
    {"b1 b1 b2 R0_b1", true},
    {"b1 b1 b2 b1+oro1", false},  // It cannot move.
    {"b1+oro1 b1 b2 b1", true},
    {"b1+oac1 b1 b2 b1", false},  // It cannot match.
    {"R0_b1 R1_b2", true},
    {"R0_b1 b2", false},
    {"R0_b1+obu R1_b2+obu", false},
    {"R0_b1 R1_b2+obu", false},
    {"b1 b2 b1\n ot b1 b1", true},       // The square's top left corner.
    {"b1 b1+oro1 .\n b1 b2 b1", false},  // Its bottom right one.
};

TEST_F(ShuffleTest, WhatCountsAsAMove) {
    for (const auto& [picture, hasMove] : kMoveCases) {
        Build(picture);
        EXPECT_EQ(!LevelPlayer::Moves().empty(), hasMove) << picture;
    }
}

// The swap of b2 and the b1 above it brings a b1 to the middle cell, where it makes a square of
// four, at one of its corners, and no line. Only the top left corner counts for the shuffle; the
// hint's search takes any.
TEST_F(ShuffleTest, ASquareCountsOnlyAtItsTopLeftCorner) {
    // Columns count from the left and rows from the bottom. In the first case the b1 at 1,2 drops
    // to 1,1 and joins those at 2,1, 1,0 and 2,0, so it is the square's top left. In the third,
    // the b1 at 0,0 moves to 1,0, below 1,1 and left of 2,0, which makes it the bottom left.
    const struct {
        const char* corner;
        const char* picture;
        Swap swap;
        bool counts;
    } cases[] = {
        {"top left", "b5 b1 b5\n b3 b2 b1\n b4 b1 b1", {{1, 2}, {1, 1}}, true},
        {"top right", "b5 b1 b5\n b1 b2 b3\n b1 b1 b4", {{1, 2}, {1, 1}}, false},
        {"bottom left", "b3 b1 b1\n b1 b2 b1", {{0, 0}, {1, 0}}, false},
        {"bottom right", "b1 b1 b4\n b1 b3 b1", {{2, 0}, {1, 0}}, false},
    };
    for (const auto& [corner, picture, swap, counts] : cases) {
        Build(picture);
        // Asked in both directions, since the answer must not depend on which of the two cells is
        // named first.
        EXPECT_EQ(MoveSearch().IsMove(swap.from, swap.to), counts) << corner;
        EXPECT_EQ(MoveSearch().IsMove(swap.to, swap.from), counts) << corner;
        const MoveSearch forHints(MoveSearch::SquareCorner::Any);
        EXPECT_TRUE(forHints.IsMove(swap.from, swap.to)) << corner;
        EXPECT_TRUE(forHints.IsMove(swap.to, swap.from)) << corner;
    }
}

TEST_F(ShuffleTest, ABoardWithoutAMoveIsDealtAnewUntilItHasOneOrCascades) {
    // The colours lie in pairs, so no single swap joins three, yet there are four b1 and four b2
    // to deal a move from. The obstacle and the covered b5 in the bottom row must still be in
    // their places afterwards.
    const LevelData stuck = LevelFromPicture(R"(
        v   v  v  v
        b1  b1 b2 b2
        b3  b3 b4 b4
        b1  b1 b2 b2
        oto #  #  b5+oro4)");
    int withCascades = 0;
    constexpr int kSeeds = 8;
    // The loop counts in the seed itself, and the restart comes after the change so that the round
    // runs with its own seed.
    for (config.seed = 1; config.seed <= kSeeds; ++config.seed) {
        Restart();
        LevelPlayer player(stuck);
        player.Begin();
        EXPECT_GE(Reshuffles(), 1);
        ASSERT_TRUE(player.IsPlayersTurn());
        EXPECT_FALSE(player.Moves().empty());
        EXPECT_EQ(Slot(0, 0).code(), "oto");
        EXPECT_EQ(Slot(3, 0).code(), "b5");

        RunSeconds(1);
        const std::string steps = player.TakeSteps();
        // A cascade puts more steps in front, so only the tail is compared. Starting at the first
        // result check, it also shows that there was just one.
        EXPECT_EQ(steps.substr(steps.find("LEVEL_RESULT")), "LEVEL_RESULT_CHECK TURNCOMPLETE");
        // Nobody has swapped yet, so a score can only come from matches that the new deal made.
        withCascades += ScoreController::Instance()->Score() > 0;
        EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
    }
    // Both endings in the test's name must occur among the seeds: some deals cascade and some do
    // not.
    EXPECT_GT(withCascades, 0);
    EXPECT_LT(withCascades, kSeeds);
}

TEST_F(ShuffleTest, TheFourthBoardWithoutAMoveOffersARestart) {
    // A single block is always dealt to its own slot, and obstacles are not dealt at all.
    for (const char* picture : {"b1 b2 b3", "b1", "ot1 ot1"}) {
        SCOPED_TRACE(picture);
        Restart();
        LevelPlayer player(LevelFromPicture(picture));
        // What an earlier turn has left behind does not count.
        ComboChecker::IsComboForShuffleCheck = true;
        GameManager::Instance()->getController<ShuffleChecker>()->CheckShuffleContinousCountOver();
        player.Begin();
        RunSeconds(2);
        EXPECT_TRUE(player.IsOver());
        EXPECT_EQ(Reshuffles(), 3);
        // The turn stops at the shuffle step; it reaches neither the result check nor its
        // completion.
        EXPECT_EQ(player.TakeSteps(), "SHUFFLE");
    }
}

TEST_F(ShuffleTest, PiecesThatFallButCannotMatchKeepTheirPlaces) {
    // One block each of three colours can never make a match, so all the reshuffles are used up.
    // The question marks leave open which colour lands where, while the other three pieces must
    // stand where they stood.
    LevelPlayer player(LevelFromPicture("brf b1 ocu2 b2 opo1 b3"));
    player.Begin();
    EXPECT_EQ(Reshuffles(), 3);
    EXPECT_BOARD("brf ? ocu2 ? opo1 ?");
}

TEST_F(ShuffleTest, TheFinaleNeedsNoMove) {
    Build("b1 b2", {.addControllers = BoardBench::AddController<ShuffleChecker>});
    auto& shuffle = *GameManager::Instance()->getController<ShuffleChecker>();
    bool completed = false;
    // Listening has to start before execute: completion is expected within that call, with no
    // frame run in between.
    shuffle.AddEventListener("complete", {this, [&](std::string_view) { completed = true; }});
    LevelResultChecker::currentResult = CURRENT_LEVEL_RESULT::FINALE;
    shuffle.execute({});
    EXPECT_TRUE(completed);
    EXPECT_EQ(Reshuffles(), 0);
}

// Every swap of each board, asked of the game's search and of the plain one, with either square
// rule; and with squares at any corner, the hint ranks exactly the swaps the plain search finds.
TEST_F(ShuffleTest, TheSearchAgreesWithTheBruteForceOnEveryBoard) {
    using Corner = MoveSearch::SquareCorner;
    std::vector<LevelData> boards = ShippedLevels();
    for (const auto& [picture, hasMove] : kMoveCases) boards.push_back(LevelFromPicture(picture));
    // Three colours: many lines and squares, and many swaps that make none.
    for (int i = 0; i < 4; ++i) {
        boards.push_back(LevelFromPicture(kWholeBoardOfColours));
        SetDropRates(boards.back(), "b1_34/b2_33/b3_33");
    }
    int moves = 0;
    int others = 0;
    int onlyAtOtherCorners = 0;
    for (const LevelData& level : boards) {
        // A seed of its own for each board, so that the four drawn from the same picture need not
        // come out alike.
        ++config.seed;
        Build(level);
        HintController& hint = Spawn<HintController>();
        const MapDataManager& map = *MapDataManager::Instance();
        std::size_t graded = 0;
        for (const Corner corner : {Corner::TopLeft, Corner::Any}) {
            const MoveSearch search(corner);
            BruteForceMoves bruteForce(corner);
            EXPECT_EQ(search.HasMove(), bruteForce.HasMove()) << PictureOfBoard();
            for (int col = 0; col < GameDefine::MAX_COL; ++col) {
                for (int row = 0; row < GameDefine::MAX_ROW; ++row) {
                    // Only the right and the upper neighbour, which visits each pair of cells
                    // once. In the last column or row the neighbour lies off the board, and both
                    // searches must agree about that too.
                    for (const Coordi to : {Coordi{col + 1, row}, Coordi{col, row + 1}}) {
                        const bool isMove = search.IsMove({col, row}, to);
                        ASSERT_EQ(isMove, bruteForce.IsMove({col, row}, to))
                            << static_cast<int>(corner) << " " << col << "_" << row << " " << to.col
                            << "_" << to.row << "\n"
                            << PictureOfBoard();
                        // The first pass only counts moves and other swaps. Hints are compared in
                        // the second, where squares count at any corner.
                        if (corner == Corner::TopLeft) {
                            ++(isMove ? moves : others);
                            continue;
                        }
                        onlyAtOtherCorners += isMove && !MoveSearch().IsMove({col, row}, to);
                        // An empty grading means no hint. The sizes are added up because the idle
                        // search below must find the same total, not just the same swaps.
                        const std::size_t grades = hint.Grade(search, map.getTileSlot(col, row),
                                                              map.getTileSlot(to.col, to.row))
                                                       .size();
                        graded += grades;
                        const bool hinted = grades > 0;
                        ASSERT_EQ(hinted, isMove)
                            << col << "_" << row << " " << to.col << "_" << to.row << "\n"
                            << PictureOfBoard();
                    }
                }
            }
        }
        // The idle hint's own search finds the same.
        std::size_t found = 0;
        for (const auto& rank : hint.Check()) found += rank.size();
        EXPECT_EQ(found, graded) << PictureOfBoard();
    }
    // Agreement would prove little if the boards offered hardly any moves, or hardly any squares
    // that the two corner rules judge differently.
    EXPECT_GT(moves, 100);
    EXPECT_GT(others, 100);
    EXPECT_GT(onlyAtOtherCorners, 10);
}

}  // namespace
}  // namespace lark::test
