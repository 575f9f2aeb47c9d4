/*
 * Plays recorded games again and compares how they end with the stored outcome. Names from the
 * replay store become the test parameters; a name is loaded, played once, and its turns, board,
 * counters, result and road are checked. What the replay says must be made is then looked up in
 * the block pool, so that check has to follow the play.
 */
#include "tests/support/Replay.h"

#include <algorithm>
#include <cstdlib>

#include "board/pieces/Block.h"
#include "data/GameDefine.h"
#include "runtime/core/Pool.h"

#include "tests/support/LevelPlayer.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::IsEmpty;

class ReplayTest : public RuntimeTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The level's blocks rest in their pool once taken back, so it holds one of every kind made.
    static bool WasMade(const std::string& code) {
        const rt::Pool* pool = rt::Pool::Find(GameDefine::BLOCK_POOL_NAME);
        if (!pool) return false;
        const std::vector<Block*> blocks = pool->gameObject().GetAllInChildren<Block>();
        return std::ranges::any_of(blocks,
                                   [&](const Block* block) { return block->code() == code; });
    }
};

TEST_P(ReplayTest, EndsAsRecorded) {
    Replay replay = Replay::Load(GetParam());
    // Being set is enough, whatever the value. The new outcome replaces the stored one first, so
    // the checks below then ask whether a second play, after a restart, ends like the recorded
    // one.
    if (std::getenv("LARKSPIRE_RECORD")) {
        replay.Record();
        replay.Save(GetParam());
        Restart();
    }

    const Replay::Outcome& recorded = replay.outcome;
    const Replay::Outcome played = replay.Play();
    EXPECT_THAT(played.turns, ::testing::ElementsAreArray(recorded.turns));
    EXPECT_EQ(played.board, recorded.board);
    EXPECT_EQ(played.moves, recorded.moves);
    EXPECT_EQ(played.score, recorded.score);
    EXPECT_EQ(played.goals, recorded.goals);
    EXPECT_EQ(played.result, recorded.result);
    EXPECT_EQ(played.road, recorded.road);
    // Every answer found its popup, in order, and the road says where the last one led.
    if (replay.answers) {
        ASSERT_TRUE(played.road);
        // The road has one entry per answer and a closing one: two answers need three. Stopping
        // here on a mismatch keeps the loop's indexing within the road.
        ASSERT_EQ(played.road->size(), replay.answers->size() + 1);
        for (std::size_t i = 0; i < replay.answers->size(); ++i) {
            EXPECT_THAT((*played.road)[i], ::testing::StartsWith((*replay.answers)[i] + " ("));
        }
        EXPECT_THAT(played.road->back(), ::testing::StartsWith("then "));
    }
    for (const std::string& code : replay.makes.value_or(std::vector<std::string>{})) {
        EXPECT_TRUE(WasMade(code)) << code;
    }
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Recorded, ReplayTest, ::testing::ValuesIn(Replay::Names()),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace lark::test
