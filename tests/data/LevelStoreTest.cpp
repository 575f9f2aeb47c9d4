/*
 * Tests the store of downloaded levels: merging ranges into it, looking levels up, trimming it to
 * the player's position and asking the server for what is lacking. Stored levels are made with a
 * move of 0 and downloaded ones with 1, so Describe() can show in one short text which source each
 * run of levels came from. The download tests script the server's reply first, then start the
 * update and let it settle before looking at the request and the store.
 */
#include "tests/data/DataTest.h"
#include "tests/support/ServerTest.h"

namespace lark::test {
namespace {

// Runs of consecutive levels from one source: "1-99:0 100-200:1".
std::string Describe(const LevelList& levels) {
    std::string text;
    for (auto first = levels.begin(); first != levels.end();) {
        // Finds the last level before a break in the numbering or a change of source. When there
        // is none it returns end(), and the run closes one element earlier. Levels 1 and 2 of move
        // 0 followed by 3 of move 1 give "1-2:0 3-3:1"; an empty list gives an empty text.
        const auto gap = std::adjacent_find(first, levels.end(), [](const auto& a, const auto& b) {
            return a->gid + 1 != b->gid || a->move != b->move;
        });
        const auto last = gap == levels.end() ? gap - 1 : gap;
        text += rt::Format("{0}{1}-{2}:{3}", text.empty() ? "" : " ", (*first)->gid, (*last)->gid,
                           (*first)->move);
        first = last + 1;
    }
    return text;
}

using LevelStoreTest = DataTest;

TEST_F(LevelStoreTest, DownloadedRangesAreMergedInOrder) {
    // A downloaded level replaces the stored one of the same gid, and stored levels on either side
    // survive. A stored last level of 0 means an empty store, and the last case shows that a gap
    // (101 to 149) is left open.
    const struct {
        int storedLast, first, last;
        const char* merged;
    } cases[] = {
        {300, 250, 350, "1-249:0 250-350:1"},
        {300, 100, 200, "1-99:0 100-200:1 201-300:0"},
        {0, 1, 101, "1-101:1"},
        {100, 150, 250, "1-100:0 150-250:1"},
    };
    for (const auto& [storedLast, first, last, merged] : cases) {
        GameLevelDataContainer store;
        store.levelDataList = MakeLevels(1, storedLast);
        store.OnCompleteLoadNewLevels(MakeLevels(first, last, 1), 8);
        EXPECT_EQ(Describe(store.levelDataList), merged);
        EXPECT_EQ(store.GetCurrentLevelDataVersion(), 8);
    }
}

TEST_F(LevelStoreTest, ARangeInsideTheStoreAddsNothing) {
    GameLevelDataContainer store;
    store.levelDataList = MakeLevels(5, 9);
    // Levels 5 and 6 are replaced, but 4 lies below the store and is reported instead of added.
    // The error gives the five levels stored and then the gid.
    store.OnCompleteLoadNewLevels(MakeLevels(4, 6, 1), 1);
    EXPECT_EQ(Describe(store.levelDataList), "5-6:1 7-9:0");
    EXPECT_THAT(TakeErrors(), OneErrorWith("Failed to get level data! : 5, 4"));
}

TEST_F(LevelStoreTest, LevelsOutOfOrderArePutInOrder) {
    GameLevelDataContainer store;
    // The null entry is dropped, and of the two levels with gid 2 the first, without a move, is
    // kept.
    ASSERT_TRUE(platform::json::ReadInto(
        R"({"levelDataList":[{"gid":2},null,{"gid":1},{"gid":2,"move":5}]})", store));
    LevelList download = MakeLevels(3, 5, 1);
    std::ranges::reverse(download);
    store.OnCompleteLoadNewLevels(download, 1);
    EXPECT_EQ(Describe(store.levelDataList), "1-2:0 3-5:1");
}

TEST_F(LevelStoreTest, ALevelFetchedOnItsOwnWinsOverTheStoredOne) {
    GameLevelDataContainer store;
    // An empty store answers -1 for both ends.
    EXPECT_EQ(store.minLevelStored(), -1);
    EXPECT_EQ(store.maxLevelStored(), -1);
    store.levelDataList = MakeLevels(41, 42);
    store.UpdateLevelData(MakeLevels(42, 42, 1).front());
    EXPECT_EQ(store.GetLevelData(41)->move, 0);
    EXPECT_EQ(store.GetLevelData(42)->move, 1);
    EXPECT_EQ(store.GetLevelData(43), nullptr);
    EXPECT_THAT(TakeErrors(), OneErrorWith("Failed to get level data! : 2, 43"));
}

TEST_F(LevelStoreTest, TheUpdaterKeepsAWindowFromThePlayersLevel) {
    // The window spans 300 levels from the current one, cut off at max. From 51 it reaches 350,
    // and with 51 to 100 in store 250 are missing. Levels before the current one are dropped,
    // those past the window are kept: 10 to 350 stays whole although the window ends at 309.
    const struct {
        int storedLast, current, max, missing;
        const char* kept;
    } cases[] = {
        {350, 10, 999, 0, "10-350:0"}, {100, 51, 999, 250, "51-100:0"}, {4, 5, 24, 20, ""}};
    for (const auto& [storedLast, current, max, missing, kept] : cases) {
        LevelList levels = MakeLevels(1, storedLast);
        EXPECT_EQ(LevelDataUpdater().CheckLevelData(current, max, levels), missing);
        EXPECT_EQ(Describe(levels), kept);
    }
}

TEST_F(LevelStoreTest, ABetterResultOnAReplayedLevelIsSavedAtOnce) {
    DataManager::LevelHistoryDataContainer().SaveHistory({.gid = 7, .starPoint = 3, .score = 800});
    DataManager::LevelHistoryDataContainer().SaveHistory({.gid = 7, .starPoint = 2, .score = 900});
    // Stars and score are each kept at their best, so the two results combine. No save is asked
    // for here, so the restart finds only what SaveHistory() wrote itself.
    RestartAndLoad();
    EXPECT_EQ(DataManager::LevelHistoryDataContainer().GetHistory(7), (LevelHistory{7, 3, 900}));
    EXPECT_FALSE(DataManager::LevelHistoryDataContainer().GetHistory(8));
}

// The store holds levels 1 to 150 of version 3.
class LevelDownloadTest : public ServerTest {
protected:
    LevelDownloadTest() { ResetStore(); }

    // Run again before each download case, because the case before it has trimmed and refilled the
    // same store.
    void ResetStore() {
        store.levelDataList = MakeLevels(1, 150);
        store.currentLevelDataVersion = 3;
    }

    void Update(int serverVersion, int currentGID, int maxLevel) {
        store.CheckAndUpdateLevelDataFrom(serverVersion, currentGID, maxLevel,
                                          {this, [this] { ++completions; }});
        Settle();
    }

    void ServeLevels(int first, int last, int version) {
        server.Script(
            {{200, rt::Format(R"({"result":true,"game_level_version":{0},"levelDataList":{1}})",
                              version, platform::json::Write(MakeLevels(first, last, 1)))}});
    }

    // The version in the request is the one the store holds, 3, even when the server has announced
    // 4: it changes only with the reply.
    void ExpectAskedFor(int first, int last) {
        ASSERT_FALSE(server.requests().empty());
        EXPECT_THAT(server.requests().back().body,
                    ::testing::HasSubstr(rt::Format(
                        R"("startLevel":{0},"endLevel":{1},"game_level_version":3)", first, last)));
    }

    GameLevelDataContainer& store = DataManager::LevelData();
    int completions = 0;
};

TEST_F(LevelDownloadTest, TheWindowMovesToThePlayerAndIsFilledUp) {
    // With the version unchanged, the request starts at the last stored level, so 150 is fetched
    // again. If the player is past the store, it starts at the player's level. A player on the
    // last level, 150, gets the hundred levels before it as well. A newer version fetches the
    // whole window anew.
    const struct {
        int serverVersion, current, max, first, last;
        const char* stored;
    } cases[] = {
        {3, 51, 999, 150, 350, "51-149:0 150-350:1"},
        {3, 51, 170, 150, 170, "51-149:0 150-170:1"},
        {3, 200, 220, 200, 220, "200-220:1"},
        {3, 150, 150, 50, 150, "50-150:1"},
        {4, 51, 170, 51, 170, "51-170:1"},
    };
    for (const auto& [serverVersion, current, max, first, last, stored] : cases) {
        SCOPED_TRACE(stored);
        ResetStore();
        ServeLevels(first, last, serverVersion);
        Update(serverVersion, current, max);
        ExpectAskedFor(first, last);
        EXPECT_EQ(Describe(store.levelDataList), stored);
        EXPECT_EQ(store.currentLevelDataVersion, serverVersion);
    }
    EXPECT_EQ(completions, std::ssize(cases));
}

TEST_F(LevelDownloadTest, AFailedDownloadLeavesEvenAnOutdatedStoreAsItWas) {
    server.Script({{503, "down"}});
    Update(4, 51, 999);
    TakeErrors();
    // The completion is called after a failure too, so a caller waiting for it can go on.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Describe(store.levelDataList), "1-150:0");
    EXPECT_EQ(store.currentLevelDataVersion, 3);
}

TEST_F(LevelDownloadTest, WithNothingToFetchTheStoreIsTrimmedButNeverEmptied) {
    // The player is past the last level here, so even a newer version causes no request, and the
    // old levels stay. Without a request the completion is not called either.
    Update(4, 200, 150);
    EXPECT_EQ(Describe(store.levelDataList), "1-150:0");
    Update(3, 51, 150);
    EXPECT_EQ(Describe(store.levelDataList), "51-150:0");
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(completions, 0);
}

TEST_F(LevelDownloadTest, AForcedUpdateFetchesAHundredLevelsAhead) {
    DataManager::MyInfo().LevelJump(7);
    ServeLevels(7, 107, 3);
    store.ForceLevelDataUpdate();
    Settle();
    ExpectAskedFor(7, 107);
    // The forced range is merged and not trimmed to, so the levels before 7 and after 107 remain.
    EXPECT_EQ(Describe(store.levelDataList), "1-6:0 7-107:1 108-150:0");
}

}  // namespace
}  // namespace lark::test
