/*
 * Plays whole games of level 1 through PlayAutoGame and compares the outcomes: equal seeds must
 * give equal games, and a fetched record must be the one played.
 */
#include "devtools/autoplay/AutoPlayGame.h"

#include <gtest/gtest.h>

#include "tests/support/LevelPlayer.h"

namespace lark::devtools {
namespace {

// Without a fetched record the shipped level is played.
AutoPlayOutcome Play(std::uint64_t seed, std::shared_ptr<const LevelData> fetched = {}) {
    return PlayAutoGame({.level = 1, .seed = seed, .assets = LARKSPIRE_ASSETS_DIR,
                         .fetched = std::move(fetched)});
}

TEST(AutoPlayGameTest, PlaysTheSameGameOnTheSameSeed) {
    const AutoPlayOutcome first = Play(3);
    const AutoPlayOutcome again = Play(3);
    EXPECT_EQ(first.result, "win");
    EXPECT_GT(first.turns, 0);
    EXPECT_GT(first.score, 0);
    EXPECT_EQ(first.moves, first.turns);  // No swap was refused.
    EXPECT_EQ(again.result, first.result);
    EXPECT_EQ(again.moves, first.moves);
    EXPECT_EQ(again.score, first.score);
    EXPECT_EQ(again.stars, first.stars);
    EXPECT_EQ(again.gameSeconds, first.gameSeconds);
}

// The level cache holds the fetched record in place of the shipped one.
TEST(AutoPlayGameTest, PlaysTheFetchedLevelAndCallsARecordTheSceneRefusesAnError) {
    std::vector<LevelData> shipped = test::ShippedLevels();
    auto shorter = std::make_shared<LevelData>(shipped.front());
    // One move is too few for this level's goal, so the loss shows that the changed copy was
    // played and not the shipped record.
    shorter->move = 1;
    const AutoPlayOutcome lost = Play(3, shorter);
    EXPECT_EQ(lost.result, "loss");
    EXPECT_EQ(lost.moves, 1);

    auto broken = std::make_shared<LevelData>(shipped.front());
    // A record that cannot be parsed must end as an "error" result, not as a loss.
    broken->block_data = "not a board";
    EXPECT_EQ(Play(3, broken).result, "error");
}

}  // namespace
}  // namespace lark::devtools
