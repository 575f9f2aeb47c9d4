#include "tests/support/Replay.h"

#include <cstdlib>

#include "tests/support/LevelPlayer.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::IsEmpty;

class ReplayTest : public RuntimeTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ReplayTest, EndsAsRecorded) {
    Replay replay = Replay::Load(GetParam());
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
    EXPECT_THAT(TakeErrors(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Recorded, ReplayTest, ::testing::ValuesIn(Replay::Names()),
                         [](const auto& test) { return test.param; });

}  // namespace
}  // namespace lark::test
