/*
 * Takes the data manager through loads, saves, losses of focus, quits and restarts, and checks
 * what is then in memory, on the disk and among the error lines. The fixture starts with the
 * shipped defaults loaded and no player's files; a test changes the containers, has them saved,
 * and restarts so that only the files can bring the values back. Cases that need a lost right, an
 * exhausted limit or a fatal signal run in a child process, because those changes hold for the
 * whole process. The child reports by its exit code, and the parent then compares the folder with
 * what it saw before.
 */
#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <map>

#include "runtime/core/Error.h"
#include "runtime/core/Scenes.h"
#include "tests/data/DataTest.h"
#include "tests/support/FakeLocalPush.h"

namespace lark::test {
namespace {

using platform::json::Write;
using ::testing::SizeIs;

constexpr const char* kUserFile = DefineValues::DEF_UserInfoCacheFileName;
constexpr const char* kLevelFile = DefineValues::DEF_LevelDataCacheFileName;

class DataManagerTest : public DataTest {
protected:
    // The JSON of four containers in one string, so that a single comparison notices a change in
    // whatever they write. The episode progress is not in it.
    static std::string Everything() {
        return Write(DataManager::UserInfo()) + Write(DataManager::LevelData()) +
               Write(DataManager::GameInfo()) + Write(DataManager::LevelHistoryDataContainer());
    }

    // Focus is given before it is taken, so every call ends in a real change from focused to
    // unfocused, even when the call before left the runtime without focus. The scene must be the
    // current one by then, since its name decides whether the loss saves.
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
    // Items 2 to 8 must be known in three places at once: the player's own list, the descriptions
    // and the shop.
    for (int iid = 2; iid <= 8; ++iid) {
        EXPECT_TRUE(DataManager::MyInfo().GetMyItemInfo(iid)) << iid;
        EXPECT_TRUE(DataManager::GameInfo().GetItemInfoDesc(iid)) << iid;
        EXPECT_TRUE(DataManager::GameInfo().shopInfo.GetShopItemInfo(iid)) << iid;
    }
    // The options are static, so they are filled from the shipped list here before they are
    // compared with the shipped levels.
    GameOptionInfo::InitGameOption(DataManager::GameInfo().optionList);
    EXPECT_EQ(GameOptionInfo::MaxLevel, DataManager::LevelData().MaxLevel());
    EXPECT_EQ(GameOptionInfo::GameLevelVersion, DataManager::LevelData().currentLevelDataVersion);
    // Loading alone does not even create the player's folder; only a save does.
    EXPECT_FALSE(std::filesystem::exists(config.folders.persistent));

    manager().InitReady();
    EXPECT_FALSE(manager().IsReady());
}

TEST_F(DataManagerTest, BeforeLoadingThereIsNoPlayerAndNothingToSave) {
    // Restart without InitAllData leaves the manager with no containers. The id then reads as
    // empty, while MyInfo throws because it has no object to return a reference to.
    Restart();
    EXPECT_EQ(DataManager::GetVLUID(), "");
    EXPECT_THROW(DataManager::MyInfo(), rt::Error);
    // A save with nothing loaded must leave no file, or the next start would take it for the
    // player's record.
    manager().SaveAllDataToFile();
    EXPECT_FALSE(IsSaved(kUserFile));
}

TEST_F(DataManagerTest, EveryChangeSurvivesAQuit) {
    // Quotes and a letter outside ASCII make the id depend on escaping and encoding in both
    // directions.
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

    // Nothing is saved by hand here: the quit itself has to write every container changed above.
    runtime().Quit();
    RestartAndLoad();
    EXPECT_EQ(Everything(), before);
    // The game info compares equal because the shipped one is loaded again, not because it was
    // saved.
    EXPECT_FALSE(IsSaved(DefineValues::DEF_GameInfoCacheFileName));
    EXPECT_FALSE(manager().IsAbleToOpenStarterPack());
}

TEST_F(DataManagerTest, LosingTheFocusSavesExceptInTheFirstScenes) {
    LoseFocusIn("_0_Init");
    LoseFocusIn("_1_Login");
    EXPECT_FALSE(IsSaved(kUserFile));

    // This change is made after the two scenes that do not save, so the file that brings it back
    // can only come from the loss of focus in "Login".
    DataManager::StatisticInfo().LevelStart();
    LoseFocusIn("Login");
    RestartAndLoad();
    EXPECT_EQ(DataManager::StatisticInfo().current_level_try_count, 1);
    // The tries on the current level are stored with the player; the count for the session starts
    // again at 0 in the new run.
    EXPECT_EQ(DataManager::StatisticInfo().level_try_all_count_this_session, 0);
}

TEST_F(DataManagerTest, RemindersAreScheduledWhileAwayAndAfterAQuit) {
    FakeLocalPush push;
    const auto& scheduled = push.scheduled;
    runtime().SetFocus(false);
    // A save while the game is away must not add a second set: there are still two reminders, not
    // four.
    manager().SaveAllDataToFile();
    EXPECT_THAT(scheduled, SizeIs(2));
    runtime().SetFocus(true);
    EXPECT_THAT(scheduled, SizeIs(0));
    // The focus has come back and cleared the schedule, so the two reminders found next were set
    // by the quit.
    runtime().Quit();
    EXPECT_THAT(scheduled, SizeIs(2));
}

TEST_F(DataManagerTest, ComingBackGrantsTheLivesEarnedMeanwhile) {
    LifeInfo& lives = *DataManager::UserInfo().lifeData;
    // The count has to be below its maximum, or there would be no life to earn while away.
    lives.UseLife();
    runtime().SetFocus(false);
    AdvanceCalendar(1800);
    // The test does not call UpdateLifeInfo, so the return of the focus is what must turn the 1800
    // seconds into a life.
    runtime().SetFocus(true);
    EXPECT_EQ(lives.life_count, 5);
}

// A record made by a game has every member; one that lacks them, or holds values no game makes,
// is damaged as much as one that does not parse.
TEST_F(DataManagerTest, AnUnusableFileIsSetAsideWithOneLineAndTheShippedOneLoaded) {
    // Taken before any file is written, so it is the state that each damaged file must fall back
    // to.
    const std::string shipped = Everything();
    const std::string record = R"({"myInfo":{"current_game_level":3,"coin":5,"cash":9}})";
    // Replaces the first match in a copy of the record. With "}}" that is the end of the text: a
    // replacement that starts with "}" closes myInfo first and puts lifeData beside it, while one
    // that starts with "," adds myItemList inside myInfo. A text that is not found makes replace
    // throw, so a mistyped case cannot pass as an unchanged record.
    const auto with = [&](std::string_view from, std::string_view to) {
        std::string changed = record;
        return changed.replace(changed.find(from), from.size(), to);
    };
    // The player's cases run from no bytes, cut text and a wrong type to missing members and
    // values out of range. The level file's first case gives its length, because its first byte is
    // zero and would otherwise end the string.
    const std::pair<std::string, std::string> cases[] = {
        {kUserFile, ""},
        {kUserFile, R"({"myInfo":{"cash":9999,"coi)"},
        {kUserFile, R"({"myInfo":{"coin":5,"cash":"many"}})"},
        {kUserFile, "{}"},
        {kUserFile, R"({"myInfo":null})"},
        {kUserFile, R"({"myInfo":{"current_game_level":3,"coin":5}})"},
        {kUserFile, with("\"current_game_level\":3", "\"current_game_level\":-2")},
        {kUserFile, with("\"cash\":9", "\"cash\":-1")},
        {kUserFile, with("\"coin\":5", "\"coin\":-5")},
        {kUserFile, with("}}", R"(},"lifeData":{"remainTime":-60}})")},
        {kUserFile, with("}}", R"(},"lifeData":{"life_count":-1}})")},
        {kUserFile, with("}}", R"(,"myItemList":[{"iid":2,"item_cnt":-7}]}})")},
        {kUserFile, with("}}", R"(,"myItemList":[{"iid":3,"item_cnt":2147483647}]}})")},
        {kUserFile, with("}}", R"(,"myItemList":[{"iid":3,"item_cnt":10000000}]}})")},
        {kLevelFile, std::string("\0\xff\xfe", 3)},
        {kLevelFile, R"({"levelDataList":[]})"},
        {kLevelFile, "{}"},
        {kLevelFile, R"({"levelDataList":[{"gid":-4}]})"},
        {DefineValues::DEF_LevelHistoryDataCacheFileName, "[]"},
        {DefineValues::DEF_LevelHistoryDataCacheFileName, R"({"LevelHistories":null})"},
        {DefineValues::DEF_LevelHistoryDataCacheFileName,
         R"({"LevelHistories":[{"gid":2,"starPoint":1,"score":-100}]})"},
    };
    // The unchanged record can be read, so a changed one is refused for its change and not for
    // something all cases share.
    ASSERT_TRUE(platform::json::Read<std::shared_ptr<UserInfoContainer>>(record));
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(bytes);
        // Removes the file set aside by the case before, so that each case finds the number 0 free
        // for its ".bad0" name.
        std::filesystem::remove_all(config.folders.persistent);
        WriteSaved(name, bytes);
        RestartAndLoad();
        // Exactly one line: a second error for the same file would fail the match too.
        EXPECT_THAT(TakeErrors(), OneErrorWith(name + " is damaged"));
        EXPECT_TRUE(Logged(PathOf(name).string() + ".bad0"));
        EXPECT_TRUE(manager().IsReady());
        EXPECT_EQ(Everything(), shipped);

        // Saving the defaults afterwards must leave the file set aside as it was, byte for byte.
        manager().SaveAllDataToFile();
        EXPECT_EQ(*platform::ReadFile(PathOf(name + ".bad0")), bytes);
    }
}

// The ends of each range are values a game makes.
TEST_F(DataManagerTest, TheEndsOfTheRangesLoad) {
    const int last = DataManager::LevelData().MaxLevel();
    // One past the last level is where a player stands who has finished them all, so it is still
    // in range.
    for (const int level : {1, last, last + 1}) {
        SCOPED_TRACE(level);
        std::filesystem::remove_all(config.folders.persistent);
        // Only {0} and {1} are filled in, with the level and the greatest item count; the JSON's
        // own braces stay as they are.
        WriteSaved(kUserFile, rt::Format(R"({"myInfo":{"current_game_level":{0},"coin":0,)"
                                         R"("cash":0,"myItemList":[{"iid":2,"item_cnt":0},)"
                                         R"({"iid":3,"item_cnt":{1}}]},)"
                                         R"("lifeData":{"life_count":0,"remainTime":0}})",
                                         level, MyItemInfo::kMostCount));
        RestartAndLoad();
        EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
        // Tells a real load from the fallback: level 1 is also the shipped value, so the level
        // alone would not show which record is in use.
        EXPECT_TRUE(DataManager::UserInfo().isFromPlayersFile);
        EXPECT_EQ(manager().CurrentLevel(), level);
        EXPECT_EQ(DataManager::MyInfo().cash, 0);
        EXPECT_EQ(DataManager::MyInfo().GetMyItemInfo(2)->item_cnt, 0);
        EXPECT_EQ(DataManager::MyInfo().GetMyItemInfo(3)->item_cnt, MyItemInfo::kMostCount);
        EXPECT_EQ(DataManager::UserInfo().lifeData->life_count, 0);
    }
}

TEST_F(DataManagerTest, AWaitLengthenedByAClockTurnedBackIsNoDamage) {
    LifeInfo& lives = *DataManager::UserInfo().lifeData;
    // Using a life starts the wait. Turning the clock back 1000 seconds and updating then makes
    // the wait longer than the time one life takes.
    ASSERT_TRUE(lives.UseLife());
    AdvanceCalendar(-1000);
    lives.UpdateLifeInfo();
    ASSERT_GT(lives.remainTime, DefineValues::LIFE_GENERATION_TIME);
    const int wait = lives.remainTime;
    manager().SaveAllDataToFile();
    RestartAndLoad();
    // A load must therefore not treat LIFE_GENERATION_TIME as the upper limit of remainTime; only
    // a negative wait counts as damage.
    EXPECT_EQ(DataManager::UserInfo().lifeData->remainTime, wait);
}

// Without an account only play on this device moves the level, and it stops one past the store.
TEST_F(DataManagerTest, ALevelBeyondThePlayersOwnStoreIsDamagedWithoutAnAccount) {
    const int end = DataManager::LevelData().MaxLevel() + 1;
    // Each call starts from an empty folder, saves the given level and account through the manager
    // and returns the level that the next run sees. The record is thus one the game itself wrote,
    // and only the level and the account decide whether it is accepted.
    const auto loadAt = [&](int level, const std::string& account) {
        std::filesystem::remove_all(config.folders.persistent);
        DataManager::MyInfo().LevelJump(level);
        DataManager::UserInfo().SetVLUID(account);
        manager().SaveAllDataToFile();
        RestartAndLoad();
        return manager().CurrentLevel();
    };
    EXPECT_EQ(loadAt(end, ""), end);
    EXPECT_TRUE(TakeErrors().empty());
    // With an account the level may lie beyond the levels stored here, so six past the last one
    // loads without an error.
    EXPECT_EQ(loadAt(end + 5, "u1"), end + 5);
    EXPECT_TRUE(TakeErrors().empty());

    // Two past the last level with no account: the record is refused, and the shipped one puts the
    // player at level 1.
    EXPECT_EQ(loadAt(end + 1, ""), 1);
    EXPECT_THAT(TakeErrors(), OneErrorWith(rt::Format("level {0} is out of range", end + 1)));
    EXPECT_TRUE(IsSaved(std::string(kUserFile) + ".bad0"));
}

// The player's files as they are on the disk, by name; a folder reads as "folder".
std::map<std::string, std::string> FilesIn(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    // Looks at this folder only, not below it, and throws if the folder does not exist. A file
    // that cannot be read gets a word of its own, so two listings still differ when one of them
    // could read it.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto bytes = platform::ReadFile(entry.path());
        files[entry.path().filename().string()] = entry.is_directory() ? "folder"
                                                  : bytes              ? *bytes
                                                                       : "unreadable";
    }
    return files;
}

// A file that is there but cannot be read now holds the player's data still: it is neither set
// aside nor written over by the defaults that stand in for it in this run.
class UnreadableFileTest : public DataManagerTest {
protected:
    // The reminders' schedule is the device's, not the player's: it stays out of the folder.
    FakeLocalPush push;

    // Leaves a record on the disk that differs from the shipped one, so a test can tell whether it
    // was lost.
    UnreadableFileTest() {
        DataManager::MyInfo().cash = 777;
        DataManager::MyInfo().LevelJump(4);
        manager().SaveAllDataToFile();
    }

    // In a child process when the reason is one only that process should feel. 0 when the load
    // said why, the run's save wrote nothing over the files and the game went on.
    int LoadAndSave(const std::string& reason) {
        // Loads without restarting, so the caller can restart first and then take away the right
        // or the descriptors that this load should miss.
        manager().InitAllData();
        const bool said = std::ranges::any_of(TakeErrors(), [&](const std::string& line) {
            return line.find("cannot be used now: cannot read") != std::string::npos &&
                   line.find(reason) != std::string::npos;
        });
        // The block is checked apart from the message, because it is what keeps the saves below
        // from replacing the file.
        if (!said || !DataManager::UserInfo().isSaveBlocked) return 1;
        // Gives the saves a value that differs from the file's 777, so a write that slips through
        // can be seen.
        DataManager::MyInfo().cash = 1;
        manager().SaveAllDataToFile();
        // The loss of focus is a second way to a save and must respect the block as well.
        runtime().SetFocus(false);
        TakeErrors();  // "not saved in this run"
        return 0;
    }
};

TEST_F(UnreadableFileTest, NoDescriptorLeft) {
    const auto before = FilesIn(config.folders.persistent);
    const auto withoutDescriptors = [&] {
        // The sanitizer needs descriptors for its first look at each type: let it look now.
        LoadAndSave("");
        // The trial load could still read its files, so it returned at its check, before changing
        // or saving anything. The restart drops what it loaded.
        Restart();
        // Lowers the limit first so that few descriptors are enough to reach it. The limit holds
        // for the whole process, which is why this runs in a child.
        const rlimit few{32, 32};
        setrlimit(RLIMIT_NOFILE, &few);
        std::vector<int> taken;
        // Copies descriptor 0 until dup fails, so that not one is left for the load to open a file
        // with.
        for (int descriptor; (descriptor = dup(0)) >= 0;) taken.push_back(descriptor);
        const int outcome = LoadAndSave("Too many open files");
        // Gives the descriptors back, so that the save after this could write if only the missing
        // descriptors had held it back.
        for (const int descriptor : taken) close(descriptor);
        if (outcome == 0) manager().SaveAllDataToFile();  // With descriptors again: still nothing.
        // Ends the child without running destructors or exit handlers, so the fixture is torn down
        // only in the parent.
        std::_Exit(outcome);
    };
    EXPECT_EXIT(withoutDescriptors(), ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(FilesIn(config.folders.persistent), before);
}

TEST_F(UnreadableFileTest, AFolderInItsPlace) {
    // A folder under the file's name exists but cannot be read as a file. No limit or right of the
    // process changes, so this case runs in the test's own process.
    std::filesystem::remove(PathOf(kUserFile));
    std::filesystem::create_directory(PathOf(kUserFile));
    const auto before = FilesIn(config.folders.persistent);
    Restart();
    ASSERT_EQ(LoadAndSave("Is a directory"), 0);
    EXPECT_EQ(FilesIn(config.folders.persistent), before);
    EXPECT_EQ(DataManager::MyInfo().cash, 1) << "the game goes on with the shipped record";
}

TEST_F(UnreadableFileTest, NoPermission) {
    // Root passes over file permissions, so as root the child has to become another user for the
    // read to be refused.
    if (geteuid() == 0 && !getpwnam("nobody"))
        GTEST_SKIP() << "root reads every file, and there is no other user to be";
    // Replaces the whole mode, leaving no one the right to read.
    std::filesystem::permissions(PathOf(kUserFile), std::filesystem::perms::owner_write);
    std::filesystem::create_directories(config.folders.cache);
    // The folders are open to everyone, so only the file itself stands in the way. Moving it aside
    // would succeed here, which makes the check for ".bad0" below mean something.
    for (const auto& folder : {temp.path(), config.folders.persistent, config.folders.cache})
        std::filesystem::permissions(folder, std::filesystem::perms::all);
    const auto asAnotherUser = [&] {
        Restart();
        // The user changes after the restart and before the load. Code 2 marks a failed change of
        // user, apart from the 1 of a failed check.
        if (geteuid() == 0 && setuid(getpwnam("nobody")->pw_uid) != 0) std::_Exit(2);
        std::_Exit(LoadAndSave("Permission denied"));
    };
    // The size stands in for the contents, which the owner cannot read either until the mode is
    // restored.
    const auto before = std::filesystem::file_size(PathOf(kUserFile));
    EXPECT_EXIT(asAnotherUser(), ::testing::ExitedWithCode(0), "");
    std::filesystem::permissions(PathOf(kUserFile), std::filesystem::perms::owner_all);
    EXPECT_EQ(std::filesystem::file_size(PathOf(kUserFile)), before);
    const auto kept = platform::json::Read<std::shared_ptr<UserInfoContainer>>(
        *platform::ReadFile(PathOf(kUserFile)));
    // 777 is the value the constructor saved; the defaults would bring their own, and the child's
    // save would have written 1.
    EXPECT_EQ((*kept)->myInfo.cash, 777);
    EXPECT_FALSE(IsSaved(std::string(kUserFile) + ".bad0"));
}

// Damaged files that stay where they are, for want of the right to move them, hold what is left
// of the player's data: nothing in that run saves over them, the server's record neither.
TEST_F(DataManagerTest, ADamagedFileThatCannotBeSetAsideIsNotSavedOverInThatRun) {
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() == 0 && !nobody) GTEST_SKIP() << "root moves every file";
    const std::string damaged[] = {kUserFile, DefineValues::DEF_LevelHistoryDataCacheFileName};
    // The text breaks off inside myInfo, so it is no JSON for either container.
    for (const std::string& name : damaged) WriteSaved(name, R"({"myInfo":{"cash":9)");
    std::filesystem::permissions(temp.path(), std::filesystem::perms::all);
    // Others may list and enter the folder but not create, rename or remove anything in it, so a
    // file in it cannot be moved aside.
    std::filesystem::permissions(
        config.folders.persistent,
        std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
            std::filesystem::perms::others_exec);
    for (const std::string& name : damaged) {
        // The files themselves may be written by anyone, so their own modes do not protect them
        // from being written in place.
        std::filesystem::permissions(PathOf(name), std::filesystem::perms::all);
    }
    const auto beforeFiles = FilesIn(config.folders.persistent);
    // 0 when each file was said to be damaged and kept, and no save tried to write over it.
    const auto loadAndSaveAsAnotherUser = [&] {
        // Root becomes a user whom the folder's mode keeps out; any other user owns the folder and
        // has to drop the right to write from their own mode.
        if (geteuid() == 0) {
            if (setuid(nobody->pw_uid) != 0) std::_Exit(2);
        } else {
            std::filesystem::permissions(
                config.folders.persistent,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        }
        RestartAndLoad();
        std::vector<std::string> errors = TakeErrors();
        // Each failure sets its own bit, so the exit code names them all: 4 for a missing message,
        // 8 for a missing block, 16 and 32 for a try to save the player's or the history file. A
        // missing message and a write to the player's file together give 20. Code 2 is a failed
        // change of user.
        int outcome = 0;
        for (const std::string& name : damaged) {
            const bool said = std::ranges::any_of(errors, [&](const std::string& line) {
                return line.find(name + " is damaged") != std::string::npos &&
                       line.find("cannot be set aside") != std::string::npos;
            });
            if (!said) outcome |= 4;
        }
        if (!DataManager::UserInfo().isSaveBlocked ||
            !DataManager::LevelHistoryDataContainer().isSaveBlocked) {
            outcome |= 8;
        }
        // A login brings the server's record of the player.
        manager().SetUserDataFromServer(std::make_shared<UserInfoContainer>());
        // Moves to a scene in which the loss of focus saves; in the first scenes it would not, and
        // the check would prove nothing.
        rt::Scenes::Current().Register("Lobby", [] {});
        rt::Scenes::Current().LoadNow("Lobby");
        // Three ways to a save follow one another: the direct call, the loss of focus and the
        // quit.
        manager().SaveAllDataToFile();
        runtime().SetFocus(false);
        runtime().Quit();
        // A try to write would fail in this folder and leave a "Cannot save" line, so the absence
        // of that line shows that the block stopped the save beforehand.
        errors = TakeErrors();
        for (const std::string& name : damaged) {
            if (std::ranges::any_of(errors, [&name](const std::string& line) {
                    return line.find("Cannot save " + name) != std::string::npos;
                })) {
                outcome |= name == kUserFile ? 16 : 32;
            }
        }
        std::_Exit(outcome);
    };
    EXPECT_EXIT(loadAndSaveAsAnotherUser(), ::testing::ExitedWithCode(0), "");
    // Gives the owner full rights again, so that the parent can read the folder.
    std::filesystem::permissions(config.folders.persistent, std::filesystem::perms::owner_all);
    EXPECT_EQ(FilesIn(config.folders.persistent), beforeFiles);
}

TEST_F(DataManagerTest, WithoutAnyFileTheContainersStillExist) {
    // Points the shipped files at a folder that does not exist; with no player's files either,
    // each of the five loads has nothing to read and leaves one line.
    config.folders.readOnly = temp.path() / "nothing";
    RestartAndLoad();
    EXPECT_THAT(
        TakeErrors(),
        ::testing::AllOf(SizeIs(5), ::testing::Each(::testing::HasSubstr("File not found : "))));
    EXPECT_TRUE(manager().IsReady());
    // The containers must exist with their default values, or writing them would throw as MyInfo
    // does before a load.
    EXPECT_NO_THROW(Everything());
    EXPECT_EQ(DataManager::LevelData().MaxLevel(), 0);
}

TEST_F(DataManagerTest, AKillInTheMiddleOfASaveLosesNothing) {
    DataManager::MyInfo().coin = 42;
    manager().SaveAllDataToFile();

    // The system kills a process that writes past this size.
    const auto saveAndDie = [] {
        // No core file is written, and a write beyond 100 bytes raises SIGXFSZ, which ends the
        // process. The limits stay with the child.
        const rlimit noCore{0, 0}, smallFiles{100, 100};
        setrlimit(RLIMIT_CORE, &noCore);
        setrlimit(RLIMIT_FSIZE, &smallFiles);
        DataManager::MyInfo().coin = 43;
        manager().SaveAllDataToFile();
    };
    EXPECT_EXIT(saveAndDie(), ::testing::KilledBySignal(SIGXFSZ), "");

    // The old record must still be whole, so a save may not write into the file it replaces: cut
    // off at 100 bytes, that file would have lost the 42.
    RestartAndLoad();
    EXPECT_EQ(DataManager::MyInfo().coin, 42);
}

TEST_F(DataManagerTest, AFailedSaveIsAnErrorLine) {
    // A plain file takes the folder's place, so nothing can be created below that path.
    ASSERT_TRUE(platform::WriteFileWhole(config.folders.persistent, "a file, not a folder"));
    DataManager::UserInfo().SaveDataToTextFile();
    EXPECT_THAT(TakeErrors(), OneErrorWith("UserInfoContainer: Cannot save cacheUserInfo.dat"));
}

TEST_F(DataManagerTest, ACompressedContainerRoundTrips) {
    // A container made for this test with one value and compression switched on, so the round trip
    // does not depend on which of the game's containers are compressed.
    struct Packed : DataContainerBase {
        Packed() : DataContainerBase(true, "packed.dat") {}
        void MapFields(platform::json::Fields& fields) override { JSON_FIELDS(fields, value); }
        int value = 0;
    };
    Packed packed;
    packed.value = 12;
    packed.SaveDataToTextFile();
    // "BZh1" is the bzip2 signature with the smallest block size. It starts at offset 4, after
    // four bytes that come ahead of the compressed data.
    EXPECT_EQ(platform::ReadFile(PathOf("packed.dat"))->substr(4, 4), "BZh1");

    std::shared_ptr<Packed> loaded;
    // The result comes through the callback, which has run by the time the call returns; the next
    // line relies on that.
    manager().LoadDataFromCache<Packed>(true, "packed.dat", [&](auto result) { loaded = result; });
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->value, 12);
}

TEST_F(DataManagerTest, TheServersContainersReplaceAllButWhatBelongsToTheDevice) {
    // Holds the object itself, so that the comparison below is one of identity and not of equal
    // lives.
    const std::shared_ptr<LifeInfo> lives = DataManager::UserInfo().lifeData;
    DataManager::StatisticInfo().LevelFail();
    DataManager::LocalOption().Option_SFX = false;

    const std::string before = Everything();
    // A null container from the server must leave the data as it is.
    manager().SetUserDataFromServer(nullptr);
    manager().SetGameDataFromServer(nullptr);
    EXPECT_EQ(Everything(), before);

    // This record has no lives and empty statistics, so the device's own would be visibly lost if
    // they were replaced along with the rest.
    manager().SetUserDataFromServer(*platform::json::Read<std::shared_ptr<UserInfoContainer>>(
        R"({"myInfo":{"vl_uid":"u1","cash":7},"lifeData":{"life_count":0},"statisticInfo":{}})"));
    manager().SetGameDataFromServer(std::make_shared<GameInfoContainer>());
    EXPECT_EQ(DataManager::GetVLUID(), "u1");
    // The observer has to follow the new record as well, or whatever watches it would keep the old
    // amount.
    EXPECT_EQ(DataManager::MyInfo().myCashObserver.Get(), 7);
    EXPECT_EQ(DataManager::UserInfo().lifeData, lives);
    EXPECT_EQ(DataManager::StatisticInfo().current_level_fail_count, 1);
    EXPECT_TRUE(DataManager::GameInfo().optionList.empty());
    EXPECT_FALSE(DataManager::LocalOption().Option_SFX);
}

// The account in the file may come back, and with it what the player had.
TEST_F(DataManagerTest, ResetForgetsThePlayerAndKeepsEachReplacedFile) {
    // The first reset happens with no file saved, so there is nothing to keep and the numbering of
    // the copies still starts at 0.
    DataManager::ResetUserInfo();
    EXPECT_EQ(DataManager::MyInfo().cash, 0);
    for (const int jewels : {777, 778}) {
        DataManager::MyInfo().cash = jewels;
        manager().SaveAllDataToFile();
        const std::string saved = *platform::ReadFile(PathOf(kUserFile));
        DataManager::ResetUserInfo();
        EXPECT_EQ(DataManager::MyInfo().cash, 0);
        // The amounts 777 and 778 give the copies 0 and 1: the second reset must not replace the
        // first copy.
        const std::string copy = rt::Format("{0}.replaced{1}", kUserFile, jewels - 777);
        EXPECT_TRUE(Logged("is kept as " + PathOf(copy).string()));
        EXPECT_EQ(*platform::ReadFile(PathOf(copy)), saved);
    }
    // The player's file has been moved away and not written again, while the level file, which is
    // not the player's, stays.
    EXPECT_FALSE(IsSaved(kUserFile));
    EXPECT_TRUE(IsSaved(kLevelFile));
}

TEST_F(DataManagerTest, AFileThatCannotBeKeptAsideIsNotSavedOver) {
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() == 0 && !nobody) GTEST_SKIP() << "root moves every file";
    DataManager::MyInfo().cash = 777;
    manager().SaveAllDataToFile();
    const std::string saved = *platform::ReadFile(PathOf(kUserFile));
    std::filesystem::permissions(temp.path(), std::filesystem::perms::all);
    // Others may look, not write; root's group is the other user's group still.
    std::filesystem::permissions(
        config.folders.persistent,
        std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
            std::filesystem::perms::others_exec);
    // Adds the right to read to the file's mode, so the other user can open it and only the move
    // is refused.
    std::filesystem::permissions(PathOf(kUserFile), std::filesystem::perms::others_read,
                                 std::filesystem::perm_options::add);
    const auto resetAsAnotherUser = [&] {
        // Root is kept out by another user's rights, anyone else by taking away their own.
        if (geteuid() == 0) {
            if (setuid(nobody->pw_uid) != 0) std::_Exit(2);
        } else {
            std::filesystem::permissions(
                config.folders.persistent,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        }
        DataManager::ResetUserInfo();
        const bool said = std::ranges::any_of(TakeErrors(), [](const std::string& line) {
            return line.find("not saved over in this run") != std::string::npos;
        });
        // Both the message and the block are needed for 0; a reset that only reported the problem
        // would still let a later save replace the file.
        std::_Exit(said && DataManager::UserInfo().isSaveBlocked ? 0 : 1);
    };
    EXPECT_EXIT(resetAsAnotherUser(), ::testing::ExitedWithCode(0), "");
    // The owner needs the folder's rights back before the comparison with the bytes saved at the
    // start.
    std::filesystem::permissions(config.folders.persistent, std::filesystem::perms::owner_all);
    EXPECT_EQ(*platform::ReadFile(PathOf(kUserFile)), saved);
}

TEST_F(DataManagerTest, AStageIsTwentyLevels) {
    // Stages count from 1, so level 20 is the last of stage 1 and level 21 the first of stage 2.
    // Level 0 gives stage 0, not 1.
    for (const auto& [level, stage] : {std::pair{0, 0}, {1, 1}, {20, 1}, {21, 2}}) {
        DataManager::MyInfo().LevelJump(level);
        EXPECT_EQ(manager().MyStage(), stage) << level;
    }
}

}  // namespace
}  // namespace lark::test
