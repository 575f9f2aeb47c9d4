/*
 * Pins down the lookups and small conversions that the game's data rests on. The kind table tests
 * follow a code from a level to its kind, and restart the game to show that the tables come from
 * the configured folder. The game info tests fill the option, coin and tutorial tables by hand,
 * and the globals tests compare times, names, positions and boosters with exact values. Several
 * tests also expect exactly one logged error, so a new message on those paths fails them as well.
 */
#include "data/GlobalDataStorage.h"
#include "data/GlobalFunctions.h"
#include "data/level/LevelLayout.h"
#include "platform/files/Files.h"
#include "runtime/core/Error.h"
#include "tests/data/DataTest.h"

namespace lark::test {
namespace {

using KindTablesTest = RuntimeTest;

TEST_F(KindTablesTest, EveryCodeOfTheGameLeadsToItsKind) {
    const BlockTables& tables = BlockTables::Shipped();
    // A code without a kind comes back as a null pointer, shown as "none" so that misses can stand
    // in the same list as hits.
    const auto templateOf = [&](const std::string& kindCode) {
        const BlockSpec* kind = tables.blockSpecDB.getBlockSpec(kindCode);
        return kind ? kind->templateName : "none";
    };
    // Each code goes through BlockKindCode first, as a level's code may carry more than its kind.
    // The last three lead nowhere: "br" is only the start of "brf", and a part of a code is not
    // enough.
    const std::pair<const char*, const char*> blocks[] = {
        {"b7", "GeneralBlock"},
        {"R0_b3", "BlockRocket"},
        {"T_b1", "BlockTNT"},
        {"B_b5", "BlockBoomerang"},
        {"u4", "BlockUFO"},
        {"boox2", "BlockBoomerangX2"},
        {"ot3", "BlockWood"},
        {"oto", "BlockToaster"},
        {"obg5", "BlockBrickGray"},
        {"opu6", "BlockPudding"},
        {"brf", "BlockFlamingo"},
        {"br", "none"},
        {"ufo", "none"},
        {"", "none"},
    };
    for (const auto& [code, name] : blocks)
        EXPECT_EQ(templateOf(tables.BlockKindCode(code)), name) << code;

    // "tsf4" and "th12" look much like the listed codes and still find no kind.
    const std::pair<const char*, const char*> tiles[] = {
        {"tsf3x24", "TileHideSofa"},
        {"th3", "TileHideCover"},
        {"tsp", "TileSplash"},
        {"tsf4", "none"},
        {"th12", "none"},
    };
    for (const auto& [code, name] : tiles)
        EXPECT_EQ(templateOf(BlockTables::TileKindCode(code)), name) << code;
}

TEST_F(KindTablesTest, ACodeListedTwiceIsAnError) {
    BlockSpecDB kinds;
    // The list takes the double entry without complaint; the error comes with the first lookup.
    kinds.blockSpecList = {{.code = "b1"}, {.code = "b1"}};
    EXPECT_THROW(kinds.getBlockSpec("b1"), rt::Error);
}

TEST_F(KindTablesTest, WithoutTheTablesNoLevelIsValid) {
    // Points the game at a folder that holds no blockTables.json. The restart makes the new game
    // look there.
    config.folders.readOnly = temp.path();
    Restart();
    // Eighty separators part 81 empty entries, the form of a board with no fixed blocks.
    EXPECT_FALSE(LevelLayout::Parse({.block_data = std::string(80, '/'), .drop_rate = "b1_1"}));
    EXPECT_THAT(TakeErrors(), OneErrorWith("blockTables.json"));
}

TEST_F(KindTablesTest, EachGameHasTheTablesOfItsOwnFolder) {
    const auto shipped = platform::ReadFile(config.folders.readOnly / "blockTables.json");
    ASSERT_TRUE(shipped);
    std::string changed = *shipped;
    const std::string wood = R"("template": "BlockWood")";
    // The text must match the shipped file to the space. If it were not found, replace would throw
    // std::out_of_range.
    changed.replace(changed.find(wood), wood.size(), R"("template": "BlockToaster")");
    ASSERT_TRUE(platform::WriteFileWhole(temp.path() / "blockTables.json", changed));
    // Reads through the pointer unchecked, so it may be asked only for codes that both tables
    // list.
    const auto templateOf = [](std::string_view code) {
        return BlockTables::Shipped().blockSpecDB.getBlockSpec(code)->templateName;
    };

    // Copied, because the loop overwrites the setting it came from.
    const std::filesystem::path assets = config.folders.readOnly;
    // Going back to the first folder shows that nothing is kept from the game before, in either
    // direction.
    for (const auto& [folder, name] :
         {std::pair{assets, "BlockWood"}, {temp.path(), "BlockToaster"}, {assets, "BlockWood"}}) {
        config.folders.readOnly = folder;
        Restart();
        EXPECT_EQ(templateOf("ot"), name) << folder;
    }
}

using GameInfoTest = DataTest;

TEST_F(GameInfoTest, OptionsAreAppliedInOrderAndBadOnesSkipped) {
    // The second value for option 1 wins over the first. For option 8 the unreadable "soon" leaves
    // the earlier 12 in place and logs the one error expected below, while the "x" for option 3
    // logs none.
    GameOptionInfo::InitGameOption({{1, "100"},
                                    {1, "250"},
                                    {6, "0"},
                                    {7, "2"},
                                    {3, "x"},
                                    {8, "12"},
                                    {8, "soon"},
                                    {9, "1"},
                                    {10, "30"}});
    EXPECT_EQ(GameOptionInfo::MaxLevel, 250);
    EXPECT_FALSE(GameOptionInfo::Ad_interstitial_on);
    EXPECT_TRUE(GameOptionInfo::Piggy_on);
    EXPECT_EQ(GameOptionInfo::Piggy_start_level, 12);
    EXPECT_TRUE(GameOptionInfo::Black_Friday_ON);
    EXPECT_EQ(GameOptionInfo::Black_Friday_Start_Level, 30);
    EXPECT_THAT(TakeErrors(), OneErrorWith("Game option 8"));
}

TEST_F(GameInfoTest, LeftoversAddAtMostHalfTheBasicCoins) {
    GameInfoContainer info;
    GameResultCalcTable& table = info.gameResultCalcTable;
    // With no tables filled in, the result is no coins and no failure.
    EXPECT_EQ(info.GetGameClearCoin(3, {1}, 0), 0);

    table.remainMoveValueList = {0, 2.5f, 1.5f};
    table.remainSpecialBlocks = {10, 20};
    table.basicClearCoin = {100, 101};
    // One move left is worth 2.5, which becomes 2. Five moves lie past the end of the list, so the
    // last value holds: 5 times 1.5 is 7.5, which becomes 8. Halves go to the even number.
    EXPECT_EQ(table.GetCoin(1), 2);
    EXPECT_EQ(table.GetCoin(5), 8);
    // Twelve moves at 1.5 make 18, and one special each of 10 and 20 makes 30; the third count has
    // no value listed. The 48 stay under half of 100, so they are added whole.
    EXPECT_EQ(info.GetGameClearCoin(12, {1, 1, 9}, 0), 148);
    // Here 30 for the moves and 40 for two specials make 70, which is cut to 50, half of 101
    // without the fraction.
    EXPECT_EQ(info.GetGameClearCoin(20, {0, 2}, 1), 151);
}

TEST_F(GameInfoTest, LookupsFindOnlyWhatIsListed) {
    GameInfoContainer info;
    info.tutorialIngameList = {{.tid = 9, .gid = 1}, {.tid = 5, .gid = 2}, {.tid = 3, .gid = 1}};
    info.gameResultCalcTable.version = 4;
    const auto hasId = [](int tid) { return ::testing::Field(&TutorialIngameData::tid, tid); };
    // Matches come in list order, 9 before 3, and are not sorted by id.
    EXPECT_THAT(info.GetTargetTutorials(1), ::testing::ElementsAre(hasId(9), hasId(3)));
    // An unknown item gives null silently, while an unknown table gives -1 and the one error
    // checked at the end.
    EXPECT_EQ(info.GetItemInfoDesc(2), nullptr);
    EXPECT_EQ(info.GetTableVersion(0), 4);
    EXPECT_EQ(info.GetTableVersion(1), -1);
    EXPECT_THAT(TakeErrors(), OneErrorWith("GetTableVersion failed : 1 is not exist"));
}

using GlobalsTest = RuntimeTest;

TEST_F(GlobalsTest, TimeTexts) {
    // Hours appear from 3600 seconds on and do not wrap into days. For -61, minutes and seconds
    // each keep their own minus sign.
    const std::pair<int, const char*> cases[] = {{59, "00:59"},
                                                 {3599, "59:59"},
                                                 {3600, "01:00:00"},
                                                 {360000, "100:00:00"},
                                                 {-61, "-01:-01"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(GlobalFunctions::GetTimeString(seconds), text);
}

TEST_F(GlobalsTest, UnixTimeRoundsHalvesToEvenAndRefusesImpossibleDates) {
    using namespace std::chrono;
    // Exact halves go to the even second, so 1500 and 2500 both give 2, while 501 is past the half
    // and goes up.
    for (const auto& [ms, seconds] : {std::pair{500, 0}, {501, 1}, {1500, 2}, {2500, 2}}) {
        EXPECT_EQ(GlobalFunctions::ToUnixTime(sys_time<milliseconds>(milliseconds(ms))), seconds);
    }
    EXPECT_EQ(GlobalFunctions::FromUnixTimeInSeconds(86400), sys_days(1970y / January / 2));
    // A time that no date can hold is answered with the current time and one error.
    EXPECT_EQ(GlobalFunctions::FromUnixTimeInSeconds(INT64_MAX), runtime().clock().UtcNow());
    EXPECT_THAT(TakeErrors(), OneErrorWith("out of range"));
}

TEST_F(GlobalsTest, NamesSharedWithTheServers) {
    // Set first, because the text address below is built on it.
    DefineValues::S3URL = "https://host/solvane_life/";
    // The code is 10000 plus ten times the first number plus the second.
    EXPECT_EQ(GlobalFunctions::GetEpisodeCode(3, 2), 10032);
    EXPECT_EQ(GlobalFunctions::GetSlotItemCode(2, 1, 3, 4), 10021045);
    EXPECT_EQ(GlobalFunctions::GetSlotTypeImageName(1), "SlotIcon_1");
    EXPECT_EQ(GlobalFunctions::GetEpisodeAssetFileName(1, 2), "episodedata001-2");
    EXPECT_EQ(GlobalFunctions::GetEpisodeTextURI(10011),
              "https://host/solvane_life/episode_data/Language/10011.csv");
    EXPECT_EQ(DefineValues::GetEpisodeSaveURI(0), "/episode/save");
    EXPECT_EQ(DefineValues::GetEpisodeMoveURI(2), "/episode_special/move");
    EXPECT_EQ(GameDefine::GetGameModeString(2), "COLLECTTILE_MODE_MODE");
    EXPECT_EQ(GameDefine::GetGameModeString(-1), "");
}

TEST_F(GlobalsTest, ObjectsArePulledInsideTheScreen) {
    // The position is the object's centre, so half its size stays clear of the edge: x rises to
    // 50, and y falls to 940, 20 below a top of 960. The depth comes back as 0.
    EXPECT_EQ(GlobalFunctions::CheckObjectOutScreen({-5, 2000, 3}, {100, 40}),
              (rt::Vec3{50, 940, 0}));
    // An object taller than the screen cannot fit, and the lower limit wins: y becomes half of
    // 2000.
    EXPECT_EQ(GlobalFunctions::CheckObjectOutScreen({200, 0, 0}, {100, 2000}),
              (rt::Vec3{200, 1000, 0}));
}

TEST_F(GlobalsTest, OnlyChosenBoostersCanBeTakenOff) {
    GlobalDataStorage& storage = *GlobalDataStorage::Instance();
    // Adding the same booster again replaces its entry, so the second flag is the one found.
    storage.AddBooster({BOOSTER_IID::TNT, false});
    storage.AddBooster({BOOSTER_IID::TNT, true});
    EXPECT_TRUE(storage.NormalBoosters().at(BOOSTER_IID::TNT).IsPartyTime);

    // Party time boosters are kept apart from the normal ones. Removing TNT empties only the
    // normal set, and it takes AllClearBooster to drop the other.
    storage.AddPartyTimeBooster({BOOSTER_IID::TNT, true});
    storage.RemoveBooster(BOOSTER_IID::TNT);
    EXPECT_FALSE(storage.HasNormalBooster());
    EXPECT_TRUE(storage.HasPartyTimeBooster());
    storage.AllClearBooster();
    EXPECT_FALSE(storage.HasPartyTimeBooster());
}

}  // namespace
}  // namespace lark::test
