/*
 * Checks how the episode progress is kept in its own file alongside the manager's other data.
 * Progress is changed in memory, saved by a loss of focus and read back after a restart. A damaged
 * file is set aside and replaced by the shipped progress, while one that cannot be read stays in
 * place and blocks saving for that run.
 */
#include <filesystem>

#include "data/DataManager.h"
#include "data/config/GameOptionInfo.h"
#include "tests/data/DataTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;

constexpr const char* kFile = "cacheEpisodeProgress.dat";

class EpisodeProgressFileTest : public DataTest {};

TEST_F(EpisodeProgressFileTest, TheShippedProgressIsPartOfTheReadyDataAndSavedWithIt) {
    EXPECT_TRUE(manager().IsReady());
    EpisodeProgressContainer& progress = DataManager::EpisodeProgress();
    EXPECT_EQ(progress.currentEpisodeCode, 10011);
    ASSERT_NE(progress.Find(10012), nullptr);
    // FinalEpisodeCode is static, so it is set from the shipped options before it is compared.
    GameOptionInfo::InitGameOption(DataManager::GameInfo().optionList);
    EXPECT_EQ(GameOptionInfo::FinalEpisodeCode, 10012) << "the shipped options' last episode";
    EXPECT_TRUE(progress.HaveToPlayPrologueCutscene());

    // Takes an item index counted from 0 and stores it plus one: item 1 in slot 2 is read back
    // below as 2.
    progress.CurrentEpisodeProgressInfo().UpdateSlotItem(2, 1);
    progress.SetAsPlayedPrologueCutscene();
    runtime().SetFocus(false);
    RestartAndLoad();
    // Looked up again after the restart, because the container used above belonged to the run
    // before.
    const EpisodeProgressInfo& info = DataManager::EpisodeProgress().CurrentEpisodeProgressInfo();
    EXPECT_EQ(info.selectedSlotItems.at(2), 2);
    EXPECT_TRUE(info.isProloguePlayed);
}

// A stored 0 names no item: the slot is not bought, whatever the count of placed slots said.
TEST_F(EpisodeProgressFileTest, AStoredZeroIsNoChoice) {
    EpisodeProgressInfo info(3);
    // Slots 1 and 2 hold items and slot 0 does not, so two are placed and the episode is not
    // clear.
    info.selectedSlotItems = {0, 1, 2};
    EXPECT_EQ(info.GetPlacedSlotCount(), 2);
    EXPECT_FALSE(info.IsClear());
    // 0 and -1 both mean no choice; with no slot decorated the prologue is still to be played.
    info.selectedSlotItems = {0, -1, 0};
    EXPECT_TRUE(info.HaveToPlayPrologueCutscene());
}

TEST_F(EpisodeProgressFileTest, ADamagedFileIsSetAsideWithOneLineAndTheShippedOneServes) {
    // Each text comes with a part of the line it must cause. The first three can be parsed but
    // break a rule between their members; for the last, only the file's name is expected.
    const struct {
        const char* text;
        const char* says;
    } kCases[] = {
        {R"({"currentEpisodeCode":10011,"episodeProgressInfo":[{"episodeCode":10011},)"
         R"({"episodeCode":10011}]})",
         "episode 10011 has two records"},
        {R"({"currentEpisodeCode":10013,"episodeProgressInfo":[{"episodeCode":10011}]})",
         "the current episode 10013 has no record"},
        {R"({"episodeProgressInfo":[]})", "currentEpisodeCode is missing"},
        {"{not json", kFile},
    };
    for (const auto& damaged : kCases) {
        // Removes the ".bad0" file of the case before, so finding one below proves that this case
        // made it.
        std::filesystem::remove_all(config.folders.persistent);
        std::filesystem::create_directories(config.folders.persistent);
        WriteSaved(kFile, damaged.text);
        RestartAndLoad();
        EXPECT_THAT(TakeErrors(), OneErrorWith(damaged.says)) << damaged.text;
        EXPECT_TRUE(IsSaved(std::string(kFile) + ".bad0")) << damaged.text;
        EXPECT_EQ(DataManager::EpisodeProgress().currentEpisodeCode, 10011);
        // Two records are what the shipped progress holds; no damaged text has two different
        // episodes.
        EXPECT_EQ(DataManager::EpisodeProgress().episodeProgressInfo.size(), 2u);
    }
}

TEST_F(EpisodeProgressFileTest, AFileThatCannotBeReadNowIsNeitherSetAsideNorSavedOver) {
    // A folder under the file's name is there but cannot be read, which is not damage.
    std::filesystem::create_directories(PathOf(kFile));
    RestartAndLoad();
    EXPECT_THAT(TakeErrors(), OneErrorWith("cannot be used now"));
    EXPECT_TRUE(DataManager::EpisodeProgress().isSaveBlocked);
    // Changes the progress, so that the two saves that follow have something to write.
    DataManager::EpisodeProgress().SetAsPlayedPrologueCutscene();
    manager().SaveAllDataToFile();
    runtime().SetFocus(false);
    // Takes away the lines left by the blocked saves, which are not checked here.
    TakeErrors();
    EXPECT_TRUE(std::filesystem::is_directory(PathOf(kFile)));
    EXPECT_FALSE(IsSaved(std::string(kFile) + ".bad0"));
}

}  // namespace
}  // namespace lark::test
