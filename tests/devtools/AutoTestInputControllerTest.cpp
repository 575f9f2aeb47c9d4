#include "devtools/autoplay/AutoTestInputController.h"

#include <algorithm>

#include "board/flow/TurnCompleteController.h"
#include "board/model/IngameDataStorage.h"
#include "board/pieces/SpecialBlock.h"
#include "devtools/support/BoardInvariants.h"
#include "runtime/core/Format.h"
#include "tests/support/BoardTest.h"
#include "tests/support/LevelPlayer.h"

namespace lark::test {
namespace {

using Controller = AutoTestInputController;

constexpr const char* kClassNames[] = {"MIX", "WILD", "TNT", "ROCKET", "BOOMERANG", "BASIC"};

std::string Name(const TileSlot* slot) {
    return rt::Format("{0}{1}", slot->col(), slot->row());
}

// Every entry of the last scan for the swap of the two slots, either way, best class first:
// "ROCKET 20/21, BASIC 21/20" (the key slot, then its partner).
std::string EntriesFor(const Controller& controller, Coordi a, Coordi b) {
    std::string text;
    for (int type = 0; type < Controller::LENGTH; ++type) {
        for (const MatchingEnableSlotData& entry : controller.allMatchingEnableSlots()[type]) {
            const auto is = [](const TileSlot* slot, Coordi at) { return slot->coordi() == at; };
            if (!(is(entry.owenr, a) && is(entry.sub, b)) &&
                !(is(entry.owenr, b) && is(entry.sub, a))) {
                continue;
            }
            if (!text.empty()) text += ", ";
            text +=
                rt::Format("{0} {1}/{2}", kClassNames[type], Name(entry.owenr), Name(entry.sub));
        }
    }
    return text;
}

struct Case {
    const char* what;
    const char* picture;
    Coordi a, b;  // The swap looked at.
    const char* entries;
};

class AutoTestInputControllerTest : public BoardTest {
protected:
    Controller& Scan(const char* picture) {
        Build(picture);
        Controller& controller = Spawn<Controller>();
        controller.FindSwaps();
        return controller;
    }
};

TEST_F(AutoTestInputControllerTest, SortsEachSwapByWhatItWouldMake) {
    // clang-format off
    const Case cases[] = {
        {"a line of three", "b1 b2 b1 b1", {0, 0}, {1, 0}, "BASIC 10/00"},
        {"two specials side by side", "R0_b1 T_b2 b3", {0, 0}, {1, 0}, "MIX 00/10"},
        {"a special beside a block is none", "b1 b1 R0_b2 b1", {2, 0}, {3, 0}, ""},
        {"a row of four across a column of three",
         ". . b1 . .\n . . b1 . .\n b1 b1 b2 b1 b3\n . . b1 . .", {2, 1}, {2, 0}, "TNT 21/20"},
        {"a row of five across a column of three",
         ". . b1 . .\n . . b1 . .\n b1 b1 b2 b1 b1\n . . b1 . .", {2, 1}, {2, 0}, "WILD 21/20"},
        {"a square with a line of three",
         "b1 b1 b3 b4\n b1 b2 b1 b3\n b3 b1 b4 b5", {1, 1}, {1, 0}, "BOOMERANG 11/10"},
        {"four at one slot, three at the other",
         "b2 b2 b1 b3\n b1 b1 b2 b1", {2, 0}, {2, 1}, "ROCKET 20/21, BASIC 21/20"},
        {"a swap that makes nothing", "b1 b2 b3 b4", {1, 0}, {2, 0}, ""},
    };
    // clang-format on
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Controller& controller = Scan(test.picture);
        EXPECT_EQ(EntriesFor(controller, test.a, test.b), test.entries);
    }
}

// The whole board, its last column and bottom row against the edge: every entry is a swap of two
// neighbours on the board, and every block stands where it stood.
TEST_F(AutoTestInputControllerTest, LeavesTheBoardAsItFoundIt) {
    Build(kWholeBoardOfColours);
    const std::string before = PictureOfBoard();
    Controller& controller = Spawn<Controller>();
    controller.FindSwaps();
    EXPECT_EQ(PictureOfBoard(), before);
    EXPECT_THAT(devtools::SettledBoardFaults(), ::testing::IsEmpty());
    int entries = 0;
    for (const auto& list : controller.allMatchingEnableSlots()) {
        for (const MatchingEnableSlotData& entry : list) {
            ++entries;
            ASSERT_TRUE(entry.owenr && entry.sub);
            const Coordi a = entry.owenr->coordi();
            const Coordi b = entry.sub->coordi();
            EXPECT_EQ(std::abs(a.col - b.col) + std::abs(a.row - b.row), 1);
        }
    }
    EXPECT_GT(entries, 0);
}

// In the real level scene: the swap played is one of the best class, and it takes a turn as a
// player's swap does.
TEST_F(AutoTestInputControllerTest, PlaysASwapOfTheBestClassAsAPlayersTurn) {
    LevelData level = LevelFromPicture(R"(
        b3 b4 b5 b3 b4
        b2 b2 b1 b3 b5
        b1 b1 b2 b1 b4)");
    level.move = 10;
    LevelPlayer player(level);
    player.Begin();
    ASSERT_TRUE(Controller::IsPlayersTurn());
    Controller& controller = Spawn<Controller>();
    controller.Check();
    ASSERT_TRUE(controller.lastSwap());
    EXPECT_EQ(Name(controller.lastSwap()->owenr), "20");
    EXPECT_EQ(Name(controller.lastSwap()->sub), "21");
    EXPECT_FALSE(TurnCompleteController::IS_TURN_COMPLETE);
    ASSERT_TRUE(RunUntil([] { return Controller::IsPlayersTurn() || LevelPlayer::IsOver(); }));
    EXPECT_EQ(IngameDataStorage::Instance()->moveCount.Get(), 9);
    EXPECT_THAT(player.TakeSteps(), ::testing::HasSubstr("MATCHING SPECIAL_BLOCK_MAKE"));
}

// Left on, it plays each of the player's turns until the level ends.
TEST_F(AutoTestInputControllerTest, PlaysALevelToItsEndWhenLeftOn) {
    LevelData level = LevelFromPicture(std::string("v v v v v v v v v\n") + kWholeBoardOfColours);
    level.move = 5;
    LevelPlayer player(level);
    player.Begin();
    Spawn<Controller>().autoPlay = true;
    const auto movesLeft = [] { return IngameDataStorage::Instance()->moveCount.Get(); };
    EXPECT_TRUE(
        RunUntil([&] { return movesLeft() == 0 && !Controller::IsPlayersTurn(); }, 60 * 600));
}

}  // namespace
}  // namespace lark::test
