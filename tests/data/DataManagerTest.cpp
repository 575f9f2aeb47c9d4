#include <sys/resource.h>

#include <csignal>

#include "runtime/core/Error.h"
#include "runtime/core/Scenes.h"
#include "services/QuillonPushMessages.h"
#include "tests/data/DataTest.h"

namespace lark::test {
namespace {

using platform::json::Write;
using ::testing::SizeIs;

constexpr const char* kUserFile = DefineValues::DEF_UserInfoCacheFileName;
constexpr const char* kLevelFile = DefineValues::DEF_LevelDataCacheFileName;

class DataManagerTest : public DataTest {
protected:
    static std::string Everything() {
        return Write(DataManager::UserInfo()) + Write(DataManager::LevelData()) +
               Write(DataManager::GameInfo()) + Write(DataManager::LevelHistoryDataContainer());
    }

    void LoseFocusIn(const std::string& scene) {
        rt::Scenes::Current().Register(scene, [] {});
        rt::Scenes::Current().LoadNow(scene);
        runtime().SetFocus(true);
        runtime().SetFocus(false);
    }
};

TEST_F(DataManagerTest, FirstRunLoadsTheShippedDefaultsAndWritesNothing) {
    EXPECT_TRUE(manager().IsReady());
    EXPECT_EQ(manager().CurrentLevel(), 1);
    EXPECT_EQ(DataManager::UserInfo().lifeData->life_count, DefineValues::MAX_LIFE);
    for (int iid = 2; iid <= 8; ++iid) {
        EXPECT_TRUE(DataManager::MyInfo().GetMyItemInfo(iid)) << iid;
        EXPECT_TRUE(DataManager::GameInfo().GetItemInfoDesc(iid)) << iid;
        EXPECT_TRUE(DataManager::GameInfo().shopInfo.GetShopItemInfo(iid)) << iid;
    }
    GameOptionInfo::InitGameOption(DataManager::GameInfo().optionList);
    EXPECT_EQ(GameOptionInfo::MaxLevel, DataManager::LevelData().MaxLevel());
    EXPECT_EQ(GameOptionInfo::GameLevelVersion, DataManager::LevelData().currentLevelDataVersion);
    EXPECT_FALSE(std::filesystem::exists(config.folders.persistent));

    manager().InitReady();
    EXPECT_FALSE(manager().IsReady());
}

TEST_F(DataManagerTest, BeforeLoadingThereIsNoPlayerAndNothingToSave) {
    Restart();
    EXPECT_EQ(DataManager::GetVLUID(), "");
    EXPECT_THROW(DataManager::MyInfo(), rt::Error);
    manager().SaveAllDataToFile();
    EXPECT_FALSE(IsSaved(kUserFile));
}

TEST_F(DataManagerTest, EveryChangeSurvivesAQuit) {
    DataManager::UserInfo().SetVLUID("id-\"é\"");
    DataManager::UserInfo().UpdateTutorialProgress(Enum_TutorialCode::FirstSlot);
    DataManager::UserInfo().lifeData->UseLife();
    DataManager::MyInfo().EarnCash(25);
    DataManager::MyInfo().UpdateItemCount(2, -1);
    DataManager::StatisticInfo().UpdatePurchaseInfo(25);
    DataManager::LocalOption().Option_BGM = false;
    DataManager::LevelData().OnCompleteLoadNewLevels(MakeLevels(21, 22), 9);
    DataManager::LevelHistoryDataContainer().LevelHistories.push_back({1, 2, 300});
    const std::string before = Everything();

    runtime().Quit();
    RestartAndLoad();
    EXPECT_EQ(Everything(), before);
    EXPECT_FALSE(IsSaved(DefineValues::DEF_GameInfoCacheFileName));
    EXPECT_FALSE(manager().IsAbleToOpenStarterPack());
}

TEST_F(DataManagerTest, LosingTheFocusSavesExceptInTheFirstScenes) {
    LoseFocusIn("_0_Init");
    LoseFocusIn("_1_Login");
    EXPECT_FALSE(IsSaved(kUserFile));

    DataManager::StatisticInfo().LevelStart();
    LoseFocusIn("Login");
    RestartAndLoad();
    EXPECT_EQ(DataManager::StatisticInfo().current_level_try_count, 1);
    EXPECT_EQ(DataManager::StatisticInfo().level_try_all_count_this_session, 0);
}

TEST_F(DataManagerTest, RemindersAreScheduledWhileAwayAndAfterAQuit) {
    const auto& scheduled = QuillonPushMessages::Instance()->scheduled();
    runtime().SetFocus(false);
    manager().SaveAllDataToFile();
    EXPECT_THAT(scheduled, SizeIs(2));
    runtime().SetFocus(true);
    EXPECT_THAT(scheduled, SizeIs(0));
    runtime().Quit();
    EXPECT_THAT(scheduled, SizeIs(2));
}

TEST_F(DataManagerTest, ComingBackGrantsTheLivesEarnedMeanwhile) {
    LifeInfo& lives = *DataManager::UserInfo().lifeData;
    lives.UseLife();
    runtime().SetFocus(false);
    AdvanceCalendar(1800);
    runtime().SetFocus(true);
    EXPECT_EQ(lives.life_count, 5);
}

TEST_F(DataManagerTest, AnUnusableFileIsSetAsideAndTheShippedOneLoaded) {
    const std::string shipped = Everything();
    const std::pair<std::string, std::string> cases[] = {
        {kUserFile, ""},
        {kUserFile, R"({"myInfo":{"cash":9999,"coi)"},
        {kUserFile, R"({"myInfo":{"coin":5,"cash":"many"}})"},
        {kLevelFile, std::string("\0\xff\xfe", 3)},
        {kLevelFile, R"({"levelDataList":[]})"},
        {DefineValues::DEF_LevelHistoryDataCacheFileName, "[]"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(bytes);
        std::filesystem::remove_all(config.folders.persistent);
        WriteSaved(name, bytes);
        RestartAndLoad();
        EXPECT_THAT(TakeErrors(), OneErrorWith(name));
        EXPECT_TRUE(manager().IsReady());
        EXPECT_EQ(Everything(), shipped);

        const std::filesystem::path aside =
            std::filesystem::directory_iterator(config.folders.persistent)->path();
        manager().SaveAllDataToFile();
        EXPECT_EQ(*platform::ReadFile(aside), bytes);
    }
}

TEST_F(DataManagerTest, WithoutAnyFileTheContainersStillExist) {
    config.folders.readOnly = temp.path() / "nothing";
    RestartAndLoad();
    EXPECT_THAT(
        TakeErrors(),
        ::testing::AllOf(SizeIs(4), ::testing::Each(::testing::HasSubstr("File not found : "))));
    EXPECT_TRUE(manager().IsReady());
    EXPECT_NO_THROW(Everything());
    EXPECT_EQ(DataManager::LevelData().MaxLevel(), 0);
}

TEST_F(DataManagerTest, AKillInTheMiddleOfASaveLosesNothing) {
    DataManager::MyInfo().coin = 42;
    manager().SaveAllDataToFile();

    // The system kills a process that writes past this size.
    const auto saveAndDie = [] {
        const rlimit noCore{0, 0}, smallFiles{100, 100};
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &smallFiles);
        DataManager::MyInfo().coin = 43;
        manager().SaveAllDataToFile();
    };
    EXPECT_EXIT(saveAndDie(), ::testing::KilledBySignal(SIGXFSZ), "");

    RestartAndLoad();
    EXPECT_EQ(DataManager::MyInfo().coin, 42);
}

TEST_F(DataManagerTest, AFailedSaveIsAnErrorLine) {
    ASSERT_TRUE(platform::WriteFileWhole(config.folders.persistent, "a file, not a folder"));
    DataManager::UserInfo().SaveDataToTextFile();
    EXPECT_THAT(TakeErrors(), OneErrorWith("UserInfoContainer: Cannot save cacheUserInfo.dat"));
}

TEST_F(DataManagerTest, ACompressedContainerRoundTrips) {
    struct Packed : DataContainerBase {
        Packed() : DataContainerBase(true, "packed.dat") {}
        void MapFields(platform::json::Fields& fields) override { JSON_FIELDS(fields, value); }
        int value = 0;
    };
    Packed packed;
    packed.value = 12;
    packed.SaveDataToTextFile();
    EXPECT_EQ(platform::ReadFile(PathOf("packed.dat"))->substr(4, 4), "BZh1");

    std::shared_ptr<Packed> loaded;
    manager().LoadDataFromCache<Packed>(true, "packed.dat", [&](auto result) { loaded = result; });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->value, 12);
}

TEST_F(DataManagerTest, TheServersContainersReplaceAllButWhatBelongsToTheDevice) {
    const std::shared_ptr<LifeInfo> lives = DataManager::UserInfo().lifeData;
    DataManager::StatisticInfo().LevelFail();
    DataManager::LocalOption().Option_SFX = false;

    const std::string before = Everything();
    manager().SetUserDataFromServer(nullptr);
    manager().SetGameDataFromServer(nullptr);
    EXPECT_EQ(Everything(), before);

    manager().SetUserDataFromServer(*platform::json::Read<std::shared_ptr<UserInfoContainer>>(
        R"({"myInfo":{"vl_uid":"u1","cash":7},"lifeData":{"life_count":0},"statisticInfo":{}})"));
    manager().SetGameDataFromServer(std::make_shared<GameInfoContainer>());
    EXPECT_EQ(DataManager::GetVLUID(), "u1");
    EXPECT_EQ(DataManager::MyInfo().myCashObserver.Get(), 7);
    EXPECT_EQ(DataManager::UserInfo().lifeData, lives);
    EXPECT_EQ(DataManager::StatisticInfo().current_level_fail_count, 1);
    EXPECT_TRUE(DataManager::GameInfo().optionList.empty());
    EXPECT_FALSE(DataManager::LocalOption().Option_SFX);
}

TEST_F(DataManagerTest, ResetForgetsThePlayerWithOrWithoutAFile) {
    DataManager::ResetUserInfo();
    EXPECT_EQ(DataManager::MyInfo().cash, 0);
    manager().SaveAllDataToFile();
    DataManager::ResetUserInfo();
    EXPECT_FALSE(IsSaved(kUserFile));
    EXPECT_TRUE(IsSaved(kLevelFile));
}

TEST_F(DataManagerTest, AStageIsTwentyLevels) {
    for (const auto& [level, stage] : {std::pair{0, 0}, {1, 1}, {20, 1}, {21, 2}}) {
        DataManager::MyInfo().LevelJump(level);
        EXPECT_EQ(manager().MyStage(), stage) << level;
    }
}

}  // namespace
}  // namespace lark::test
