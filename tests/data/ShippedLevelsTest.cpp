/*
 * Holds the shipped level records to what a player needs: sound data, goals that can be met, cells
 * that fill and games that can be won. The first two tests only parse the records, while the last
 * two run them on a board. PiecesLaid counts what a layout supplies, and WhyUnreachable sets that
 * count against one goal and returns a reason, so an empty string means the goal can be met.
 * Emptied strips a level for the falling test. A new level has to pass these checks, and a new
 * kind with a goal code also needs a level that asks for it.
 */
#include <algorithm>
#include <map>
#include <set>

#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "data/level/LevelCodes.h"
#include "data/level/LevelLayout.h"
#include "data/tables/BlockTables.h"
#include "runtime/core/Format.h"
#include "tests/support/BoardTest.h"
#include "tests/support/LevelPlayer.h"

namespace lark::test {
namespace {

// The same board with no block or cover on it.
LevelData Emptied(LevelData level) {
    // The layout is read before the two strings are cleared, because the holes are known only from
    // them. There is no check here, so the caller must pass a record that parses.
    const LevelLayout layout = *LevelLayout::Parse(level);
    level.block_cover_data.clear();
    level.block_data.clear();
    // Slots are written in the order the layout holds them, each closed by a separator. A hole
    // followed by two open slots gives "0///", which becomes "0//" if they end the board.
    for (const auto& column : layout.slots) {
        for (const auto& slot : column)
            level.block_data += slot.content == LevelLayout::Content::Hole ? "0/" : "/";
    }
    // The loop writes one separator too many, since n slots are parted by n - 1 of them.
    level.block_data.pop_back();
    return level;
}

using ShippedLevelsTest = BoardTest;

// How many pieces of each goal code the record lays on the board or drops from a fixed list.
std::map<std::string, int> PiecesLaid(const LevelLayout& layout) {
    // Counts by goal code, not by the code on the slot, so variants that share a goal code add up
    // in one entry.
    const BlockTables& tables = BlockTables::Shipped();
    std::map<std::string, int> laid;
    // A code without a kind, or a kind without a goal code, is passed over and leaves no entry in
    // the map.
    const auto count = [&](const BlockSpec* kind) {
        if (kind && !kind->goal_code.empty()) ++laid[kind->goal_code];
    };
    const auto block = [&](std::string_view code) {
        count(tables.blockSpecDB.getBlockSpec(tables.BlockKindCode(code)));
    };
    // Only slots with a fixed content count. A slot filled at random promises nothing towards a
    // goal.
    for (const auto& column : layout.slots) {
        for (const auto& slot : column) {
            if (slot.content == LevelLayout::Content::Fixed) block(slot.code);
        }
    }
    // A cover counts besides the block under it, so one cell can add to two goals.
    for (const auto& cover : layout.blockCovers) block(cover.code);
    for (const auto& [column, codes] : layout.fixedDrops) {
        for (const std::string& code : codes) {
            if (!code.empty()) block(code);
        }
    }
    // Of the tiles only sofas are counted; a goal on another tile code finds nothing laid by this
    // loop.
    for (const auto& tile : layout.tiles) {
        if (LevelCodes::IsSofa(tile.code)) ++laid[LevelCodes(tables).GoalCode(tile.code)];
    }
    return laid;
}

// Why the goal can never be met, or empty.
std::string WhyUnreachable(const LevelData& level, const LevelLayout& layout,
                           const LevelLayout::Goal& goal) {
    // Indexing the temporary map gives 0 for a goal code that has no entry.
    const int laid = PiecesLaid(layout)[goal.code];
    if (LevelCodes::IsColour(goal.code)) {
        // The underscore ends the code, so "b1" is found in "b1_1" but would not be found in
        // "b12_1".
        const bool drops = level.drop_rate.find(goal.code + "_") != std::string::npos;
        // A colour that drops can be collected without limit, so the laid count matters only when
        // it does not drop.
        return drops || laid >= goal.count ? "" : "the colour never drops";
    }
    if (goal.code == GameDefine::BLOCK_FLAMINGO) {
        if (level.game_mode != GameDefine::BRING_DOWN_MODE) return "flamingos outside bring-down";
        // Either source is enough: a positive maximum passes whatever the goal's count is, and
        // otherwise the laid pieces must cover it.
        return level.bringdown_max_count > 0 || laid >= goal.count ? "" : "no flamingo comes";
    }
    if (goal.code == GameDefine::TILE_SPLASH_CODE) {
        // The mode alone decides here; the laid count is not looked at.
        return level.game_mode == GameDefine::SPLASH_MODE ? "" : "splash outside splash mode";
    }
    // In tile mode a sofa goal falls through to the plain count at the end.
    if (LevelCodes::IsSofa(goal.code) && level.game_mode != GameDefine::TILE_MODE) {
        return "a sofa outside tile mode";
    }
    // A toaster sends a toast at every hit, and never goes.
    if (goal.code == GameDefine::BLOCK_TOASTER_DEFAULT_CODE) return laid > 0 ? "" : "no toaster";
    // The general rule for the remaining codes: a goal of 5 with 3 pieces laid gives "only 3
    // laid".
    return laid >= goal.count ? "" : rt::Format("only {0} laid", laid);
}

TEST_F(ShippedLevelsTest, BothStagesAreCompleteAndEveryGoalCanBeMet) {
    const std::vector<LevelData> levels = ShippedLevels();
    ASSERT_GE(std::ssize(levels), 2 * GameDefine::LEVEL_COUNT_ON_STAGE);
    int gid = 0;
    for (const LevelData& level : levels) {
        SCOPED_TRACE(level.gid);
        // The ids must run 1, 2, 3 and so on in list order, without a gap or a repeat.
        EXPECT_EQ(level.gid, ++gid);
        EXPECT_TRUE(0 < level.star_point_1 && level.star_point_1 < level.star_point_2 &&
                    level.star_point_2 < level.star_point_3);
        const auto layout = LevelLayout::Parse(level);
        // Stops the test on a record that does not parse, because the lines below read the layout.
        ASSERT_TRUE(layout) << layout.error();
        EXPECT_FALSE(layout->goals.empty());
        for (const LevelLayout::Goal& goal : layout->goals) {
            EXPECT_EQ(WhyUnreachable(level, *layout, goal), "") << goal.code;
        }
        // A second goal of one code only replaces the first one's count, so it would be lost.
        EXPECT_EQ(std::ranges::count(level.goal_data, '/') + 1, std::ssize(layout->goals))
            << level.goal_data;
    }
}

// Between them the levels show every kind, in every game mode.
TEST_F(ShippedLevelsTest, TheLevelsUseEveryKindAndMode) {
    // Gathers slot codes, kind codes and made-up labels such as "goal " plus a code in one set,
    // which the checks at the end search by name.
    std::set<std::string> used;
    std::set<int> modes;
    const BlockTables& tables = BlockTables::Shipped();
    for (const LevelData& level : ShippedLevels()) {
        const LevelLayout layout = *LevelLayout::Parse(level);
        modes.insert(level.game_mode);
        if (!layout.fixedDrops.empty()) used.insert("fixed drops");
        for (const auto& goal : layout.goals) used.insert("goal " + goal.code);
        for (int col = 0; col < GameDefine::MAX_COL; ++col) {
            for (int row = 0; row < GameDefine::MAX_ROW; ++row) {
                const auto& slot = layout.slots[col][row];
                if (slot.content == LevelLayout::Content::Hole) used.insert("hole");
                if (slot.content != LevelLayout::Content::Fixed) continue;
                // Both the code as written and its kind code go in, so the wanted list can name a
                // variant or a kind.
                used.insert(slot.code);
                used.insert(tables.BlockKindCode(slot.code));
                // Two brick codes differ in kind when their first three characters differ, as
                // "obr" and "obg5" do. The column bound is tested first, because the last column
                // has no right neighbour.
                const bool brickOnTheRight =
                    col + 1 < GameDefine::MAX_COL &&
                    layout.slots[col + 1][row].code.starts_with("ob") &&
                    layout.slots[col + 1][row].code.substr(0, 3) != slot.code.substr(0, 3);
                if (slot.code.starts_with("ob") && brickOnTheRight) used.insert("bricks mixed");
            }
        }
        for (const auto& cover : layout.blockCovers) {
            used.insert(tables.BlockKindCode(cover.code));
            // The same cover is noted under two labels, depending on whether the block beneath it
            // is a cherry, so both pairings must occur in some level.
            const auto& below = layout.SlotAt(cover.cell);
            const bool onCherry = below.code == GameDefine::BLOCK_CHERRY;
            if (cover.code.starts_with("opu"))
                used.insert(onCherry ? "opu on och" : "opu on block");
        }
        for (const auto& piece : layout.tiles) {
            used.insert(BlockTables::TileKindCode(piece.code));
            if (LevelCodes::IsSofa(piece.code)) used.insert(piece.code);
        }
        for (const auto& piece : layout.tileCovers)
            used.insert(BlockTables::TileKindCode(piece.code));
    }
    // A set is walked in ascending order, so the constants must be listed by rising value, and a
    // mode outside the four fails too.
    EXPECT_THAT(modes, ::testing::ElementsAre(GameDefine::COLLECT_MODE, GameDefine::BRING_DOWN_MODE,
                                              GameDefine::TILE_MODE, GameDefine::SPLASH_MODE));
    for (const char* wanted :
         {"ot",           "ot2", "ot3", "ocu", "ocu2", "oto",  "obr",        "obg",
          "bricks mixed", "opo", "och", "brf", "oac",  "obu",  "oro",        "opu on och",
          "opu on block", "tp",  "tw",  "tsp", "th",   "hole", "fixed drops"}) {
        EXPECT_TRUE(used.contains(wanted)) << wanted;
    }
    for (const char* sofa : {"tsf1", "tsf2", "tsf3"}) {
        EXPECT_TRUE(used.contains(sofa)) << sofa;
    }
    // Counts distinct sofa codes that carry more than the four characters of "tsf3", such as
    // "tsf3x24".
    const auto sizes = std::ranges::count_if(
        used, [](const std::string& code) { return code.starts_with("tsf") && code.size() > 4; });
    EXPECT_GE(sizes, 3);
    // Ties the levels to the tables: a kind with a goal code that is no colour must be the goal of
    // at least one level.
    for (const BlockSpec& kind : tables.blockSpecDB.blockSpecList) {
        if (kind.goal_code.empty() || LevelCodes::IsColour(kind.code)) continue;
        EXPECT_TRUE(used.contains("goal " + kind.goal_code)) << kind.goal_code;
    }
}

TEST_F(ShippedLevelsTest, FallingBlocksReachEveryCell) {
    for (const LevelData& level : ShippedLevels()) {
        // The board starts without blocks but keeps its holes, so what stands on it after settling
        // fell there, round the same obstacles as in the real level.
        Build(Emptied(level), {.watch = false});
        Settle();
        // An open slot that is still empty is a cell no falling block can reach. Holes do not
        // count as gaps.
        const auto isGap = [](const TileSlot* slot) { return slot->IsOpen() && slot->IsEmpty(); };
        EXPECT_TRUE(std::ranges::none_of(MapDataManager::Instance()->GetAllSlots(), isGap))
            << "level " << level.gid << "\n"
            << PictureOfBoard();
    }
}

// Random play finds a winning game for every level within 20 seeds, the seeds of the tuning command
// (tests/board/LevelTuningTest.cpp), whose "first-win" column says which one wins first.
TEST_F(ShippedLevelsTest, EveryLevelCanBeWon) {
    constexpr int kAttempts = 20;
    const auto isWonByChance = [this](const LevelData& level, int attempt) {
        // Attempt 3 of level 12 gets seed 12003. With 20 attempts a level never runs into the
        // seeds of the next one.
        config.seed = 1000 * level.gid + attempt;
        // The restart follows the new seed, so that each attempt is a fresh game running on it.
        Restart();
        rt::SeededRandom choice(config.seed);
        LevelPlayer player(level, /*watch=*/false);
        player.Begin();
        while (!player.IsOver()) player.Play(player.RandomMove(choice));
        // Goal counts run down as pieces are collected, so zero or less means met.
        const auto isMet = [](const auto& goal) { return goal.second <= 0; };
        return std::ranges::all_of(IngameDataStorage::Instance()->collectGoals, isMet);
    };
    for (const LevelData& level : ShippedLevels()) {
        bool won = false;
        // Stops at the first win, so the full 20 games are played only for a level that wins late
        // or not at all.
        for (int attempt = 0; attempt < kAttempts && !won; ++attempt) {
            won = isWonByChance(level, attempt);
        }
        EXPECT_TRUE(won) << "level " << level.gid;
    }
    EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace lark::test
