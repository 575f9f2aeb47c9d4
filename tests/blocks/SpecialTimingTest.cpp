#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "blocks/GeneralBlock.h"
#include "board/flow/DropController.h"
#include "board/pieces/BlockFactory.h"
#include "runtime/core/Format.h"
#include "runtime/core/Static.h"
#include "runtime/time/Clock.h"
#include "tests/support/MatchingTest.h"

namespace lark::test {
namespace {

// An ordinary block that writes down when it is hit and stays where it is.
struct Hit {
    Coordi cell;
    double at;
};
inline std::vector<Hit>& hits = rt::Static<std::vector<Hit>>();

class Target final : public GeneralBlock {
public:
    void OnDamageBy(const Attacker* attacker) override {
        if (!_connectedSlot || CheckBlockCoverOnDamage(attacker)) return;
        hits.push_back({{col, row}, rt::Clock::Current().time()});
    }
};

// On a 9 x 9 board of targets, with the game's own special blocks.
class SpecialTimingTest : public MatchingTest {
protected:
    void RegisterKinds() override { spy::Replace<Target>("b1"); }

    // The specials stand at the given cells of a board of "b2" to "b5" in a pattern that has no
    // match, with "b1" where listed.
    void Lay(std::vector<std::pair<Coordi, std::string>> pieces) {
        std::string picture;
        for (int row = 8; row >= 0; --row) {
            for (int col = 0; col < 9; ++col) {
                std::string code = rt::Format("b{0}", 2 + (col + 2 * row) % 4);
                for (const auto& [cell, piece] : pieces) {
                    if (cell == Coordi{col, row}) code = piece;
                }
                picture += code + (col < 8 ? " " : "\n");
            }
        }
        Build(picture);
        hits.clear();
        start = runtime().clock().time();
    }

    // Seconds from the start to each hit of the cell.
    std::vector<float> HitsAt(Coordi cell) const {
        std::vector<float> times;
        for (const Hit& hit : hits) {
            if (hit.cell == cell) times.push_back(static_cast<float>(hit.at - start));
        }
        return times;
    }

    double start = 0;
};

// Timers fire on the frame after they are due, and some effects wait for a chain of them.
constexpr float kSlack = 0.06f;

MATCHER_P(HitAt, seconds, "") {
    return arg.size() == 1 && std::abs(arg[0] - seconds) < kSlack;
}
MATCHER_P2(HitTwiceAt, first, second, "") {
    return arg.size() == 2 && std::abs(arg[0] - first) < kSlack &&
           std::abs(arg[1] - second) < kSlack;
}
MATCHER(NeverHit, "") {
    return arg.empty();
}

TEST_F(SpecialTimingTest, RocketTntBoomerangAndUfo) {
    Lay({{{4, 4}, "R1_b3"}});
    Slot(4, 4).OnMatching();
    RunSeconds(2);
    EXPECT_THAT(HitsAt({5, 4}), HitAt(0.0f));
    EXPECT_THAT(HitsAt({8, 4}), HitAt(0.3f));
    EXPECT_THAT(HitsAt({0, 4}), HitAt(0.3f));

    Lay({{{4, 4}, "T_b3"}});
    Slot(4, 4).OnMatching();
    RunSeconds(1.2f);
    for (const Coordi cell : {Coordi{3, 3}, {4, 5}, {5, 3}}) EXPECT_THAT(HitsAt(cell), HitAt(0.9f));
    EXPECT_THAT(HitsAt({6, 4}), NeverHit());

    Lay({{{4, 4}, "B_b3"}});
    Slot(4, 4).OnMatching();
    RunSeconds(2);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].at - start, 1.0, kSlack);

    // Ten targets: the last line leaves at 0.45 s.
    std::vector<std::pair<Coordi, std::string>> pieces{{{0, 0}, "UFO"}};
    for (int col = 0; col < 9; ++col) pieces.push_back({{col, 8}, "b1"});
    pieces.push_back({{0, 7}, "b1"});
    Lay(pieces);
    dynamic_cast<SpecialBlock&>(BlockAt(0, 0)).SetMatchingCode("b1");
    Slot(0, 0).OnMatching();
    Slot(0, 0).OnDamageBy(nullptr);
    RunSeconds(2);
    EXPECT_THAT(HitsAt({0, 7}), HitAt(0.45f + 0.8f));
    EXPECT_THAT(HitsAt({8, 8}), HitAt(0.45f + 0.8f));
    EXPECT_FALSE(DropController::Instance()->HasDropLock());
}

TEST_F(SpecialTimingTest, RocketAndTntCombinations) {
    Lay({{{4, 4}, "R0_b3"}, {{5, 4}, "R1_b3"}});
    Swapped({5, 4}, {4, 4});
    RunSeconds(2);
    EXPECT_THAT(HitsAt({4, 4}), NeverHit());
    EXPECT_THAT(HitsAt({4, 8}), HitAt(0.3f));
    EXPECT_THAT(HitsAt({0, 4}), HitAt(0.3f));

    // Six lines; the 3 x 3 square is hit twice, once by a row and once by a column.
    Lay({{{4, 4}, "T_b3"}, {{5, 4}, "R1_b3"}});
    Swapped({5, 4}, {4, 4});
    RunSeconds(2);
    EXPECT_THAT(HitsAt({6, 4}), HitAt(0.2f));  // d = 2 to the right
    EXPECT_THAT(HitsAt({2, 4}), HitAt(0.1f));  // d = 2 to the left
    EXPECT_THAT(HitsAt({3, 5}), HitTwiceAt(0.0f, 0.0f));
    EXPECT_THAT(HitsAt({5, 3}), HitTwiceAt(0.1f, 0.1f));
    EXPECT_THAT(HitsAt({6, 6}), NeverHit());

    // A 5 x 5 blast at once, the inner ring twice; the second when the board has settled.
    Lay({{{4, 4}, "T_b3"}, {{5, 4}, "T_b3"}});
    Swapped({5, 4}, {4, 4});
    RunSeconds(0.5f);
    EXPECT_THAT(HitsAt({4, 4}), NeverHit());
    EXPECT_THAT(HitsAt({3, 3}), HitTwiceAt(0.0f, 0.0f));
    EXPECT_THAT(HitsAt({2, 6}), HitAt(0.0f));
    EXPECT_THAT(HitsAt({1, 4}), NeverHit());
    RunSeconds(2.5f);
    ASSERT_EQ(HitsAt({2, 6}).size(), 2u) << PictureOfBoard();
    EXPECT_GT(HitsAt({2, 6})[1], 0.7f);  // Once the locks of the first have ended.
}

TEST_F(SpecialTimingTest, BoomerangCombinations) {
    Lay({{{4, 4}, "B_b3"}, {{5, 4}, "B_b3"}});
    Swapped({5, 4}, {4, 4});
    RunSeconds(2);
    ASSERT_EQ(hits.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(hits[i].at - start, 1.0 + 0.05 * i, kSlack) << i;

    // The target, then a row from there: the rocket that was swapped was a row rocket.
    Lay({{{4, 4}, "B_b3"}, {{5, 4}, "R1_b3"}});
    Swapped({5, 4}, {4, 4});
    RunSeconds(3);
    ASSERT_FALSE(hits.empty());
    const Coordi target = hits[0].cell;
    EXPECT_NEAR(hits[0].at - start, 1.0, kSlack);
    for (const Hit& hit : hits) EXPECT_EQ(hit.cell.row, target.row);
    EXPECT_GE(hits.size(), 5u);

    Lay({{{4, 4}, "B_b3"}, {{5, 4}, "T_b3"}});
    Swapped({5, 4}, {4, 4});
    RunSeconds(3);
    ASSERT_FALSE(hits.empty());
    const Coordi centre = hits.back().cell;
    EXPECT_LE(hits.size(), 9u);
    for (const Hit& hit : hits) {
        EXPECT_NEAR(hit.at - start, 1.2, kSlack);
        EXPECT_LE(std::abs(hit.cell.col - centre.col), 2);
    }
    EXPECT_THAT(HitsAt(centre), HitAt(1.2f));
}

TEST_F(SpecialTimingTest, UfoCombinationsSetTheirSpecialsOffInTurn) {
    // Two targets of the colour, "b1": the line of the second leaves at 0.05 s.
    // The first set off at T + 0.8 = 0.85 s; what it hits, its own time later.
    const struct {
        const char* partner;
        float firstHit;
    } cases[] = {{"R1_b1", 0.85f}, {"T_b1", 0.85f + 0.9f}, {"B_b1", 0.85f + 1.0f}};
    for (const auto& [partner, firstHit] : cases) {
        SCOPED_TRACE(partner);
        Lay({{{4, 4}, "UFO"}, {{5, 4}, partner}, {{0, 8}, "b1"}, {{8, 0}, "b1"}});
        Swapped({5, 4}, {4, 4});
        RunSeconds(0.8f);
        EXPECT_TRUE(hits.empty());
        // Converted, the targets wait SUPER for their turn.
        EXPECT_EQ(BlockAt(0, 8).currentState, BLOCK_STATE::SUPER);
        RunSeconds(4);
        ASSERT_FALSE(hits.empty());
        // Five timers in a chain, each ending on the frame after it is due.
        EXPECT_NEAR(hits[0].at - start, firstHit, 0.11);
        EXPECT_FALSE(DropController::Instance()->HasDropLock());
    }
}

TEST_F(SpecialTimingTest, DoubleUfoWave) {
    Lay({{{4, 4}, "UFO"}, {{5, 4}, "UFO"}});
    Swapped({5, 4}, {4, 4});
    RunSeconds(2);
    const std::vector<float> neighbour = HitsAt({3, 4});
    ASSERT_EQ(neighbour.size(), 1u);
    const float wave = neighbour[0] - 0.01f;  // The effect's length.
    EXPECT_NEAR(wave, 0.5f, kSlack);
    EXPECT_THAT(HitsAt({3, 3}), HitAt(wave + 0.02f));
    EXPECT_THAT(HitsAt({0, 0}), HitAt(wave + 0.32f));
    EXPECT_THAT(HitsAt({8, 8}), HitAt(wave + 0.32f));
    EXPECT_FALSE(DropController::Instance()->HasDropLock());
}

}  // namespace
}  // namespace lark::test
