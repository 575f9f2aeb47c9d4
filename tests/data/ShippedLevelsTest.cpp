#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "data/level/LevelLayout.h"
#include "tests/support/BoardTest.h"
#include "tests/support/LevelPlayer.h"

namespace lark::test {
namespace {

// The same board with no block on it.
LevelData Emptied(LevelData level) {
    const LevelLayout layout = *LevelLayout::Parse(level);
    level.block_data.clear();
    for (const auto& column : layout.slots) {
        for (const auto& slot : column)
            level.block_data += slot.content == LevelLayout::Content::Hole ? "0/" : "/";
    }
    level.block_data.pop_back();
    return level;
}

using ShippedLevelsTest = BoardTest;

TEST_F(ShippedLevelsTest, TheFirstStageIsCompleteAndValid) {
    const std::vector<LevelData> levels = ShippedLevels();
    ASSERT_GE(std::ssize(levels), GameDefine::LEVEL_COUNT_ON_STAGE);
    int gid = 0;
    for (const LevelData& level : levels) {
        SCOPED_TRACE(level.gid);
        EXPECT_EQ(level.gid, ++gid);
        EXPECT_TRUE(0 < level.star_point_1 && level.star_point_1 < level.star_point_2 &&
                    level.star_point_2 < level.star_point_3);
        const auto layout = LevelLayout::Parse(level);
        ASSERT_TRUE(layout) << layout.error();
        EXPECT_FALSE(layout->goals.empty());
        for (const LevelLayout::Goal& goal : layout->goals) {
            EXPECT_THAT(level.drop_rate, ::testing::HasSubstr(goal.code + "_")) << "never drops";
        }
    }
}

TEST_F(ShippedLevelsTest, FallingBlocksReachEveryCell) {
    for (const LevelData& level : ShippedLevels()) {
        Build(Emptied(level), {.watch = false});
        Settle();
        const auto isGap = [](const TileSlot* slot) { return slot->IsOpen() && slot->IsEmpty(); };
        EXPECT_TRUE(std::ranges::none_of(MapDataManager::Instance()->GetAllSlots(), isGap))
            << "level " << level.gid << "\n"
            << PictureOfBoard();
    }
}

// The first stage is meant to be gentle: blind play wins most games.
TEST_F(ShippedLevelsTest, EveryLevelOfTheFirstStageCanBeWon) {
    constexpr int kAttempts = 3;
    const auto isWonByChance = [this](const LevelData& level) {
        ++config.seed;
        Restart();
        rt::SeededRandom choice(config.seed);
        LevelPlayer player(level, /*watch=*/false);
        player.Begin();
        while (!player.IsOver()) player.Play(player.RandomMove(choice));
        const auto isMet = [](const auto& goal) { return goal.second == 0; };
        return std::ranges::all_of(IngameDataStorage::Instance()->collectGoals, isMet);
    };
    for (const LevelData& level : ShippedLevels()) {
        if (level.gid > GameDefine::LEVEL_COUNT_ON_STAGE) break;
        bool won = false;
        for (int attempt = 0; attempt < kAttempts && !won; ++attempt) won = isWonByChance(level);
        EXPECT_TRUE(won) << "level " << level.gid;
    }
    EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace lark::test
