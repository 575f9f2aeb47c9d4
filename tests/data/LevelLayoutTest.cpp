/*
 * Tests how the text fields of a level record become a board layout, and how that layout reaches
 * the running game. The layout tests change one field of a small playable level and compare the
 * parsed result or the fault text, so a failure points at that field. A fuzz loop garbles a level
 * that fills all the text fields and expects an answer rather than an exception. The parser tests
 * hand a record to LevelDataParser and read the results from the map, the storage and the global
 * data, which the parser fills itself.
 */
#include "data/level/LevelLayout.h"

#include <random>

#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/level/LevelDataParser.h"
#include "tests/data/DataTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using Content = LevelLayout::Content;
using Field = std::string LevelData::*;
using Goals = std::vector<LevelLayout::Goal>;
using Piece = LevelLayout::Piece;
using Rates = std::vector<std::vector<LevelLayout::DropRate>>;

// The given first items; the other slots are empty.
std::string Slots(std::string_view items) {
    // Slots run up column 0 from the bottom and then on to column 1, nine to a column, so item 8
    // is (0,8) and item 9 is (1,0). 80 slashes make 81 items.
    return std::string(items).append(80 - std::ranges::count(items, '/'), '/');
}

// A hole at (0,0), a pipe at (0,7) and a spawner above it.
LevelData SmallLevel() {
    return {.gid = 7,
            .tile = "0_7_tp",
            .block_data = Slots("0"),
            .drop_rate = "b1_10",
            .general_generator = "0_8"};
}

// The level is taken by value, so calls can be nested to change several fields, and the level
// passed in keeps its own text.
LevelData With(Field field, std::string text, LevelData level = SmallLevel()) {
    level.*field = std::move(text);
    return level;
}

// After a failed parse the test goes on with an empty layout, so the checks that follow can still
// run and report.
LevelLayout Parsed(const LevelData& level) {
    auto layout = LevelLayout::Parse(level);
    EXPECT_TRUE(layout) << layout.error();
    return layout ? *layout : LevelLayout{};
}

// The empty items and the "note" without an underscore are dropped by the parser without a fault.
// The fuzz loop needs these texts to be non-empty, since it takes a remainder by their length.
LevelData LevelOfEverything() {
    return {.tile = "/2_8_tp/1_0_tw/2_3_tsf1x21/2_3_tsp/",
            .tile_cover_data = "2_3_th2",
            .block_data = Slots("0/bla/br/Rr_r/R0_b3/ot/ocu2/och//u3/B_b7/brf/oto/obr5"),
            .block_cover_data = "0_7_opu6/note/0_1_obu/",
            .drop_block_data = "b1/ot2_b3",
            .drop_rate = "b1_10/br_1|T_b2_1",
            .goal_data = "och_1/B_b7_2/tsf1_1",
            .general_generator = "0_8//1_4"};
}

using LevelLayoutTest = RuntimeTest;

TEST_F(LevelLayoutTest, BoardStringsBecomeCellsColumnByColumnFromTheBottom) {
    const LevelLayout layout = Parsed(LevelOfEverything());
    std::vector<Content> firstColumn;
    for (const auto& slot : layout.slots[0]) firstColumn.push_back(slot.content);
    using enum Content;
    EXPECT_THAT(firstColumn, ElementsAre(Hole, Locked, RandomGeneral, RandomSpecial, Fixed, Fixed,
                                         Fixed, Fixed, Empty));
    EXPECT_EQ(layout.SlotAt({0, 3}).code, "Rr_r");
    // "u3" is the tenth item of block_data, counting the empty one at (0,8), so it opens column 1.
    EXPECT_EQ(layout.SlotAt({1, 0}).code, "u3");
    EXPECT_THAT(layout.tiles, ElementsAre(Piece{{2, 8}, "tp"}, Piece{{1, 0}, "tw"},
                                          Piece{{2, 3}, "tsf1x21"}, Piece{{2, 3}, "tsp"}));
    EXPECT_THAT(layout.tileCovers, ElementsAre(Piece{{2, 3}, "th2"}));
    EXPECT_THAT(layout.blockCovers, ElementsAre(Piece{{0, 7}, "opu6"}, Piece{{0, 1}, "obu"}));
    EXPECT_THAT(layout.spawners, ElementsAre(LevelLayout::Cell{0, 8}, LevelLayout::Cell{1, 4}));
}

TEST_F(LevelLayoutTest, FixedDropsCountEmptyGroupsAndLeaveRandomBlocksOut) {
    const auto drops = [](const char* text) {
        return Parsed(With(&LevelData::drop_block_data, text)).fixedDrops;
    };
    EXPECT_THAT(drops(""), ElementsAre());
    // Underscores part the groups and slashes the drops. The first group holds nothing but the
    // random "br", so it gets no entry, yet it still counts: b1 stays under key 1.
    EXPECT_THAT(drops("br/br_b1"), ElementsAre(Pair(1, ElementsAre("b1"))));
    // An empty drop inside a group keeps its place as "", while the empty group between the two
    // underscores has no entry and only moves b3 on to key 2.
    EXPECT_THAT(drops("b1//b2__b3/br"),
                ElementsAre(Pair(0, ElementsAre("b1", "", "b2")), Pair(2, ElementsAre("b3"))));
}

TEST_F(LevelLayoutTest, DropRates) {
    // Bars part the groups, and even empty text gives one empty group. An entry without an amount
    // is dropped, a rate of 0 is kept, and in "T_b2_10_x" the code keeps its own underscore while
    // the trailing "_x" is ignored.
    const std::pair<const char*, Rates> cases[] = {
        {"", {{}}},
        {"b1_/b2", {{}}},
        {"|b1_10", {{}, {{"b1", 10}}}},
        {"b1_30/b2_0|T_b2_10_x", {{{"b1", 30}, {"b2", 0}}, {{"T_b2", 10}}}},
    };
    // With the spawner at column 0 in place, the cases that leave group 0 empty would be refused
    // for having no drop rates.
    const LevelData noSpawner = With(&LevelData::general_generator, "");
    for (const auto& [text, rates] : cases) {
        EXPECT_EQ(Parsed(With(&LevelData::drop_rate, text, noSpawner)).dropRates, rates) << text;
    }
}

TEST_F(LevelLayoutTest, Goals) {
    // An empty item ends the list, so b2_5 is not read, whereas "b2" without a count is merely
    // skipped. A repeated goal keeps its first place and takes the last count: b3 stays ahead of
    // b1 but ends at 9. Codes are reduced to what is counted, so ot3 becomes ot and tsf1x21
    // becomes tsf1g.
    const std::pair<const char*, Goals> cases[] = {
        {"", {}},
        {"b1_10//b2_5", {{"b1", 10}}},
        {"b3_1/b2/b1_2/b3_9", {{"b3", 9}, {"b1", 2}}},
        {"tsf3_1/tsf2_4/tsf1x21_2", {{"tsf2g", 4}, {"tsf1g", 2}}},
        {"B_b7_6/ot3_4", {{"B_b7", 6}, {"ot", 4}}},
    };
    for (const auto& [text, goals] : cases)
        EXPECT_EQ(Parsed(With(&LevelData::goal_data, text)).goals, goals) << text;
}

TEST_F(LevelLayoutTest, UnusualButPlayableRecordsAreAccepted) {
    // A spawner draws from the rate group numbered by its column. The one at (1,0) reads the empty
    // group after the bar, so this record is refused until a case below gives the column a fixed
    // drop ("_b2") or makes a hole of the spawner's own cell (item 9).
    const LevelData emptySecondGroup = With(&LevelData::drop_rate, "b1_10|");
    const LevelData secondSpawner = With(&LevelData::general_generator, "1_0", emptySecondGroup);
    EXPECT_FALSE(LevelLayout::Parse(secondSpawner));
    LevelData noBringDown = SmallLevel();
    noBringDown.bringdown_max_count = -1;

    // The rate "b1_0" still names a colour, which is enough for the random "br" to be accepted. In
    // the first case eight slashes put "bla" at (0,8), on the spawner's cell above the pipe.
    for (const LevelData& level : {
             With(&LevelData::block_data, Slots("////////bla")),
             // The most hit points each kind can show.
             With(&LevelData::block_data, Slots("0/ot9/ocu2/obr9/obg1/opo9")),
             With(&LevelData::block_cover_data, "1_1_oro4/1_2_oac9/1_3_opu6"),
             With(&LevelData::tile_cover_data, "1_1_th9"),
             With(&LevelData::drop_block_data, "R0b3/Tb1"),
             With(&LevelData::drop_block_data, "_b2", secondSpawner),
             With(&LevelData::block_data, Slots("/////////0"), secondSpawner),
             With(&LevelData::block_data, Slots("br"), With(&LevelData::drop_rate, "b1_0")),
             noBringDown,
         }) {
        SCOPED_TRACE(platform::json::Write(level));
        Parsed(level);
    }

    // The same count of -1 that passed above is refused once the mode depends on it.
    noBringDown.game_mode = GameDefine::BRING_DOWN_MODE;
    EXPECT_FALSE(LevelLayout::Parse(noBringDown));
}

TEST_F(LevelLayoutTest, MalformedRecordsAreRejectedWithTheirFault) {
    // Several texts sit just past a limit. 4294967297 is 2^32 + 1 and would turn into row 1 if it
    // were cut to 32 bits. The rates 2147483647 and 1 fit an int one by one but not as a sum, even
    // though they stand in different groups. Seven slashes put a block at (0,7), where the small
    // level has its pipe.
    const struct {
        Field field;
        std::vector<std::string> texts;
        const char* fault;
    } cases[] = {
        {&LevelData::block_data, {"", Slots("0") + "/", Slots("").substr(1)}, "not one per slot"},
        {&LevelData::block_data,
         {Slots("b8"), Slots("oj"), Slots("obr"), Slots("ot0"), Slots("R"), Slots("R2_b1"),
          Slots("T_b9"), Slots("13"), Slots("oro2"), Slots("tw"), Slots("ot99999999999"),
          Slots("ot10"), Slots("ot2x"), Slots("ocu3"), Slots("ocu9"), Slots("ocu22")},
         "not a code that can stand there"},
        {&LevelData::block_data, {Slots("///////b1"), Slots("///////br")}, "lies on a pipe"},
        {&LevelData::tile, {"1_1", "tw", "1_1_tsf1_21"}, "not col_row_code"},
        {&LevelData::tile, {"9_0_tw", "0_-1_tw", "a_1_tw", "_1_tw", "1_4294967297_tw"}, "no cell"},
        {&LevelData::tile,
         {"1_1_", "1_1_b1", "1_1_th1", "1_1_tsf1", "1_1_tsf1x2", "1_1_tsf1x20", "1_1_tsf1x01",
          "1_1_tsf4x22"},
         "not a code"},
        {&LevelData::tile_cover_data,
         {"1_1_th", "1_1_th0", "1_1_thx", "1_1_tw", "1_1_th12"},
         "not a code"},
        {&LevelData::block_cover_data, {"1_1"}, "not col_row_code"},
        {&LevelData::block_cover_data,
         {"1_1_b1", "1_1_oac", "1_1_oro5", "1_1_oac12", "1_1_opu7"},
         "not a code"},
        {&LevelData::block_cover_data, {"0_0_obu", "0_7_obu"}, "on a pipe or in a hole"},
        {&LevelData::block_cover_data, {"1_1_obu/1_1_oro2"}, "twice"},
        {&LevelData::general_generator, {"3"}, "not col_row"},
        {&LevelData::general_generator, {"0_9"}, "no cell"},
        {&LevelData::general_generator, {"1_8"}, "no drop rates"},
        {&LevelData::general_generator, {"0_7"}, "feeds a pipe"},
        {&LevelData::drop_rate, {"", "|b1_10"}, "no drop rates"},
        {&LevelData::drop_rate, {"b1_x", "b1_1.5", "b1_-1", "b1_99999999999", "ot_2_"}, "decimal"},
        {&LevelData::drop_rate, {"zz_10", "_10", "R0_r_10"}, "not a code"},
        {&LevelData::drop_rate, {"b1_2147483647|b2_1"}, "too large"},
        {&LevelData::drop_block_data, {"b1/zz", "obu"}, "not a code"},
        {&LevelData::goal_data, {"b1_", "b1_ten", "b1_-3"}, "decimal"},
        {&LevelData::goal_data, {"zz_3", "_3", "tsf9_1"}, "no known goal"},
        {&LevelData::goal_data,
         {"opu_1", "opu6_1", "obr_2", "obg5_1", "R_1", "T_1", "UFO_1", "th_1", "tp_1", "tw_1",
          "ot_2_6", "B_b9_1", "B_1"},
         "nothing counts"},
    };
    // Each text replaces one field of an otherwise playable level, so the expected fault can come
    // from that text alone.
    for (const auto& [field, texts, fault] : cases) {
        for (const std::string& text : texts) {
            EXPECT_THAT(LevelLayout::Parse(With(field, text)).error(), ::testing::HasSubstr(fault))
                << text;
        }
    }

    // These rates list no colour. That is fine by itself, but the random block "br" and the cover
    // "obu" are both refused without one.
    const LevelData noColours = With(&LevelData::drop_rate, "ot_10");
    EXPECT_TRUE(LevelLayout::Parse(noColours));
    EXPECT_FALSE(LevelLayout::Parse(With(&LevelData::block_data, Slots("br"), noColours)));
    EXPECT_FALSE(LevelLayout::Parse(With(&LevelData::block_cover_data, "1_1_obu", noColours)));

    LevelData unknownMode = SmallLevel();
    unknownMode.game_mode = 4;
    EXPECT_EQ(LevelLayout::Parse(unknownMode).error(), "game_mode: \"4\" is out of range");
}

TEST_F(LevelLayoutTest, GarbledRecordsAreAcceptedOrRejectedButNeverThrow) {
    constexpr std::array kFields{&LevelData::tile,
                                 &LevelData::tile_cover_data,
                                 &LevelData::block_data,
                                 &LevelData::block_cover_data,
                                 &LevelData::drop_block_data,
                                 &LevelData::drop_rate,
                                 &LevelData::goal_data,
                                 &LevelData::general_generator};
    constexpr std::array kNoise{"", "/", "_", "|", "-", "9", "0", "R", "t", "\xff"};
    // The fixed seed gives the same 2000 records on each run, so a failure can be repeated; the
    // garbled text is printed with it.
    std::mt19937 random(1);
    for (int round = 0; round < 2000; ++round) {
        LevelData level = LevelOfEverything();
        std::string& text = level.*kFields[random() % kFields.size()];
        // The position lies inside the text, as replace() throws when it is past the end. A length
        // running over the end is cut short, and a length of 0 makes the noise an insertion.
        const std::size_t position = random() % text.size();
        const std::size_t length = random() % 4;
        text.replace(position, length, kNoise[random() % kNoise.size()]);
        ASSERT_NO_THROW((void)LevelLayout::Parse(level)) << text;
    }
}

class LevelDataParserTest : public RuntimeTest {
protected:
    bool Parse(const LevelData& level) { return parser.Parse(std::make_shared<LevelData>(level)); }

    // Members are built in this order, so the map and the storage exist before the parser. The
    // parser is not handed them, yet its results are read from them.
    MapDataManager& map = Spawn<MapDataManager>();
    IngameDataStorage& storage = Spawn<IngameDataStorage>();
    LevelDataParser& parser = Spawn<LevelDataParser>();
};

TEST_F(LevelDataParserTest, FillsTheDropTablesAndGoalsInPlaceOfEarlierOnes) {
    ASSERT_TRUE(Parse(LevelOfEverything()));
    // The level parsed before this one filled the same tables, so anything left over from it would
    // show in the exact comparisons below.
    LevelData level = With(&LevelData::drop_rate, "b1_30/b1_30/b2_40||b1_5");
    level.drop_block_data = "_b4";
    level.goal_data = "b2_5/b1_6";
    level.bringdown_max_count = 2;
    ASSERT_TRUE(Parse(level));

    using Entry = BlockCodeAndCount;
    using ::testing::SizeIs;
    EXPECT_THAT(map.dicDropRate,
                ElementsAre(Pair(0, SizeIs(3)), Pair(1, SizeIs(0)), Pair(2, SizeIs(1))));
    EXPECT_THAT(map.allDropBlocks, ElementsAre("b1", "b2"));
    // Equal pairs of code and rate are listed once, but b1 at 5 differs from b1 at 30 and stays.
    // The total still counts the repeated entry: 30 + 30 + 40 + 5 = 105.
    EXPECT_THAT(map.allDropBlockCodeAndCount,
                ElementsAre(Entry{"b1", 30}, Entry{"b2", 40}, Entry{"b1", 5}));
    EXPECT_EQ(map.dropGeneralBlockTotalPercent, 105);
    EXPECT_THAT(map.dicDefaultDropBlocks, ElementsAre(Pair(1, ElementsAre("b4"))));
    EXPECT_THAT(storage.goalBlocks, ElementsAre(Pair("b2", 5), Pair("b1", 6)));
    EXPECT_EQ(storage.bringDownMaxCount, 2);
    EXPECT_EQ(GlobalDataStorage::Instance()->loadLevelData->gid, 7);
}

TEST_F(LevelDataParserTest, ABadRecordIsAnErrorLineAndChangesNothing) {
    EXPECT_FALSE(Parse(With(&LevelData::block_cover_data, "1_1")));
    EXPECT_FALSE(parser.Parse(nullptr));
    // A refused record is reported with its gid and the fault from the layout, a null one with a
    // line of its own. The map and the loaded level stay as they were.
    EXPECT_THAT(
        TakeErrors(),
        ElementsAre("Level 7 cannot be played: block_cover_data: \"1_1\" is not col_row_code",
                    "There is no level to play"));
    EXPECT_TRUE(map.dicDropRate.empty());
    EXPECT_FALSE(GlobalDataStorage::Instance()->loadLevelData);
}

}  // namespace
}  // namespace lark::test
