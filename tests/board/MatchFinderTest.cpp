/*
 * Runs tables of small boards through the two finders, one for swaps and one for cascades, and
 * checks the shape, the slots in order, the key slot and the colour code of what they return. Each
 * case builds its own board, so the cases do not depend on each other. The last test shows which
 * blocks a finder refuses because of their position or state.
 */
#include "board/matching/MatchFinder.h"

#include "tests/support/MatchingTest.h"

namespace lark::test {
namespace {

using enum MATCHING_TYPE;

// The first line of a picture is its top row, while examined counts rows from the bottom: in a
// picture of three lines, {0, 2} is the top left block.
struct Case {
    const char* what;
    const char* picture;
    Coordi examined;
    MATCHING_TYPE type;
    const char* slots = "";  // In order, as column and row.
    const char* key = "";    // Where it is not the examined slot.
};

// Column and row without a separator, which stays unambiguous because both are single digits.
std::string Name(const TileSlot* slot) {
    return rt::Format("{0}{1}", slot->col(), slot->row());
}

class MatchFinderTest : public MatchingTest {
protected:
    // Takes the finder as a function pointer, so that one table format serves both searches.
    void Expect(const Case& expected, SpecialBlockMakeData (*find)(TileSlot&)) {
        SCOPED_TRACE(expected.what);
        Build(expected.picture);
        TileSlot& examined = Slot(expected.examined.col, expected.examined.row);
        const SpecialBlockMakeData match = find(examined);

        std::string slots;
        for (const TileSlot* slot : match.matchingSlots) {
            if (!slots.empty()) slots += ' ';
            slots += Name(slot);
        }
        EXPECT_EQ(match.match_type, expected.type);
        EXPECT_EQ(slots, expected.slots);
        // A failed search promises nothing about key or colour, so only its type and its empty
        // slot list are checked.
        if (!match.IsMatch()) return;
        EXPECT_EQ(Name(match.keySlot), *expected.key ? expected.key : Name(&examined));
        EXPECT_EQ(match.matchingCode, "b1");
    }
};

// A line is listed from the examined slot outwards, left or down first, then right or up. In the
// row of six from column 3 that gives 30 20 10 00 40 and leaves 50 out. A square also takes the
// blocks of its colour connected to it: 21, 20 and 30 join, while 32 and 42 touch the group only
// diagonally. A bubble of the same colour turns the match into DEFAULT, even from a run too short
// to match.
TEST_F(MatchFinderTest, ASwapFindsTheBestShapeThroughItsSlot) {
    // clang-format off
    const Case cases[] = {
        {"two are no match", "b1 b1 b2 b1", {1, 0}, FAIL},
        {"an empty slot", "b1 . b1", {1, 0}, FAIL},
        {"three in a row", "b1 b1 b1", {1, 0}, DEFAULT, "10 00 20"},
        {"four in a row", "b1 b1 b1 b1", {2, 0}, M_4_BY_1, "20 10 00 30"},
        {"four in a column", "b1\n b1\n b1\n b1", {0, 1}, M_1_BY_4, "01 00 02 03"},
        {"five in a column", "b1\n b1\n b1\n b1\n b1", {0, 2}, M_1_BY_5, "02 01 00 03 04"},
        {"of six, the left five", "b1 b1 b1 b1 b1 b1", {3, 0}, M_5_BY_1, "30 20 10 00 40"},
        {"five beat a T", ". . b1 . .\n . . b1 . .\n b1 b1 b1 b1 b1", {2, 0}, M_5_BY_1, "20 10 00 30 40"},
        {"a T beats four", ". b1 . .\n . b1 . .\n b1 b1 b1 b1", {1, 0}, M_3_BY_3, "10 00 20 30 11 12"},
        {"a corner elsewhere is a line", "b1 . .\n b1 . .\n b1 b1 b1", {2, 0}, DEFAULT, "20 10 00"},
        {"four beat a square", "b1 b1 . .\n b1 b1 b1 b1", {1, 0}, M_4_BY_1, "10 00 20 30"},
        {"a square beats three and takes its region", "b1 b1 b2 b1 b1\n b1 b1 b1 b2 b2\n b2 b2 b1 b1 b2",
         {1, 1}, M_2_BY_2, "11 02 12 01 21 20 30"},
        {"a special block of the colour joins", "b1 R0_b1 b1 R0_b2", {0, 0}, DEFAULT, "00 10 20"},
        {"a rope lets its block match", "b1 b1 b1 b1+oro1", {0, 0}, M_4_BY_1, "00 10 20 30"},
        {"acrylic does not", "b1 b1 b1 b1+oac1", {0, 0}, DEFAULT, "00 10 20"},
        {"a bubble in the match", "b1+obu b1 b1 b1", {0, 0}, DEFAULT, "00 10 20 30"},
        {"a bubble in a short run", "b1+obu . . .\n b1 b1 b1 b1", {0, 0}, DEFAULT, "00 10 20 30"},
        {"a bubble of another colour", "b2+obu . . .\n b1 b1 b1 b1", {0, 0}, M_4_BY_1, "00 10 20 30"},
    };
    // clang-format on
    for (const Case& each : cases) Expect(each, MatchFinder::FindSwapMatch);
}

// Unlike a swap, a cascade finds a corner that lies elsewhere on the line. In these cases the key
// of a larger shape is the leftmost slot, and the top one in that column, passing over covered
// blocks and TNTs: with a rope at 03 and a TNT at 02, the key is 01. If that leaves no slot the
// match fails, unless all the blocks are TNTs. Plain threes and bubble matches keep the examined
// slot.
TEST_F(MatchFinderTest, ACascadeLooksFurtherAndChoosesItsKey) {
    // clang-format off
    const Case cases[] = {
        {"three keep their key", "b1 b1 b1", {2, 0}, DEFAULT, "20 10 00"},
        {"a row's key is its left end", "b1 b1 b1 b1", {2, 0}, M_4_BY_1, "20 10 00 30", "00"},
        {"a column's key is its top", "b1\n b1\n b1\n b1", {0, 0}, M_1_BY_4, "00 01 02 03", "03"},
        {"a corner at the slot", "b1 . .\n b1 . .\n b1 b1 b1", {0, 0}, M_3_BY_3, "10 20 00 01 02", "02"},
        {"a corner along the row", "b1 . .\n b1 . .\n b1 b1 b1", {2, 0}, M_3_BY_3, "10 00 20 01 02", "02"},
        {"a corner along the column takes four", "b1 . . . .\n b1 . . . .\n b1 b1 b1 b1 b1", {0, 2},
         M_3_BY_3, "01 00 02 10 20 30"},
        {"a full cross elsewhere is a line", ". b1 .\n b1 b1 b1\n . b1 .", {0, 1}, DEFAULT, "01 11 21"},
        {"a square takes one more", "b1 b1 b2 b2\n b1 b1 b1 b2\n b2 b2 b1 b1", {0, 2}, M_2_BY_2,
         "02 12 11 01 21"},
        {"a square at the far end of three", "b1 b1 .\n b1 b1 b1", {2, 0}, M_2_BY_2, "00 01 11 10 20", "01"},
        {"no key under a cover or in a TNT", "b1+oro1\n T_b1\n b1\n b1", {0, 0}, M_1_BY_4, "00 01 02 03", "01"},
        {"unless all are TNTs", "T_b1 T_b1 T_b1 T_b1", {3, 0}, M_4_BY_1, "30 20 10 00", "00"},
        {"no key, no match", "T_b1 b1+oro1 T_b1 T_b1", {0, 0}, FAIL},
        {"a bubble needs no key", "b1+obu b1+obu b1+obu b1+obu", {3, 0}, DEFAULT, "30 20 10 00"},
    };
    // clang-format on
    for (const Case& each : cases) Expect(each, MatchFinder::FindCascadeMatch);
}

TEST_F(MatchFinderTest, OnlyACascadeWaitsForABlockToArriveAndNeitherTakesABusyOne) {
    Build("b1 b1 b1");
    // The third block decides whether there is a match at all. For a cascade the limit lies
    // between 0.29 and 0.31 from its resting place; a swap ignores the distance.
    BlockAt(2, 0).gameObject().localPosition.y = 0.31f;
    EXPECT_FALSE(MatchFinder::FindCascadeMatch(Slot(0, 0)).IsMatch());
    EXPECT_TRUE(MatchFinder::FindSwapMatch(Slot(0, 0)).IsMatch());

    BlockAt(2, 0).gameObject().localPosition.y = 0.29f;
    EXPECT_TRUE(MatchFinder::FindCascadeMatch(Slot(0, 0)).IsMatch());

    // The offset stays at 0.29, which was just accepted, so only the state can make both searches
    // fail.
    BlockAt(2, 0).ChangeState(BLOCK_STATE::ON_DAMAGE);
    EXPECT_FALSE(MatchFinder::FindCascadeMatch(Slot(0, 0)).IsMatch());
    EXPECT_FALSE(MatchFinder::FindSwapMatch(Slot(0, 0)).IsMatch());
}

}  // namespace
}  // namespace lark::test
