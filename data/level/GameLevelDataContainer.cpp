/*
 * Holds a window of level data around the player's level and refreshes it from the server.
 * UpdateWindow plans on a copy which levels to ask for, and the stored list is trimmed only once a
 * reply brings levels or nothing needs fetching. OnCompleteLoadNewLevels then merges the reply and
 * takes over its version. The list is kept sorted by gid without repeats, because the planning and
 * the merge read its ends as the lowest and highest level.
 */
#include "data/level/GameLevelDataContainer.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/DefineValues.h"
#include "data/Saturate.h"
#include "net/NetworkMessageFunctions.h"

namespace lark {
namespace {

constexpr int kShortRange = 100;

void SortAndDropRepeats(LevelList& levels) {
    std::ranges::stable_sort(levels, {}, &LevelData::gid);
    // Not std::ranges::unique: clang 14 cannot compile it against libstdc++ 12.
    const auto sameLevel = [](const auto& a, const auto& b) { return a->gid == b->gid; };
    // Unique drops only neighbours, hence the sort before it. As that sort is stable, the first of
    // several levels with one gid is the one that stays.
    levels.erase(std::unique(levels.begin(), levels.end(), sameLevel), levels.end());
}

}  // namespace

GameLevelDataContainer::GameLevelDataContainer()
    : DataContainerBase(DefineValues::LevelDataCompression,
                        DefineValues::DEF_LevelDataCacheFileName) {}

std::shared_ptr<LevelData> GameLevelDataContainer::GetLevelData(int nGid) const {
    const auto stored = FindStored(nGid);
    // The last downloaded level wins over a stored one with the same gid.
    if (lastDownloadedLevelData && lastDownloadedLevelData->gid == nGid)
        return lastDownloadedLevelData;
    return stored == levelDataList.end() ? nullptr : *stored;
}

// Returns the list's end after an error line when the level is not there, so callers must compare
// before using the result.
LevelList::const_iterator GameLevelDataContainer::FindStored(int gid) const {
    const auto found = std::ranges::find(levelDataList, gid, &LevelData::gid);
    if (found == levelDataList.end())
        myLog().LogError("Failed to get level data! : {0}, {1}", levelDataList.size(), gid);
    return found;
}

void GameLevelDataContainer::ForceLevelDataUpdate() {
    const int from = DataManager::MyInfo().current_game_level;
    // Asks for the current level and the 100 after it without trimming: at level 250 the range is
    // 250 to 350.
    NetworkMessageFunctions::Net_LoadNewLevels(
        {this, &GameLevelDataContainer::OnCompleteLoadNewLevels}, from,
        SaturatingAdd(from, kShortRange), currentLevelDataVersion);
}

void GameLevelDataContainer::CheckAndUpdateLevelData(int serverGameLevelVersion, int currentGID,
                                                     int maxLevelCountFromServer) {
    UpdateWindow({serverGameLevelVersion, currentGID, maxLevelCountFromServer},
                 LevelDataUpdater::MaxLevelCountAtOnce, {});
}

void GameLevelDataContainer::CheckAndUpdateLevelDataFrom(int serverGameLevelVersion, int currentGID,
                                                         int maxLevelCountFromServer,
                                                         rt::Delegate<> OnCompletedFunction) {
    UpdateWindow({serverGameLevelVersion, currentGID, maxLevelCountFromServer}, kShortRange,
                 std::move(OnCompletedFunction));
}

void GameLevelDataContainer::UpdateWindow(Window window, int lookBack, rt::Delegate<> completion) {
    // The range is worked out on a copy: an offline player must keep the levels there are.
    LevelList kept = levelDataList;
    // A planner of its own keeps this trial run out of levelDataUpdater, which is used only when
    // the real list is trimmed.
    LevelDataUpdater planner;
    int count = Trim(kept, planner, window);
    // Fetching goes on from the highest level kept, or from the player's level when the trim left
    // none.
    int from = kept.empty() ? window.currentGID : kept.back()->gid;
    if (window.currentGID == window.maxLevel) {
        // Nothing lies ahead of the last level, so the ones before it are fetched for replaying.
        from = std::max(0, SaturatingAdd(window.currentGID, -lookBack));
        count = lookBack;
    }
    const int to = std::min(window.maxLevel, SaturatingAdd(from, count));
    if (from >= to) {
        // Nothing to fetch, so the trim can be applied for real, unless it would leave the player
        // with no levels at all.
        if (!kept.empty()) Trim(levelDataList, levelDataUpdater, window);
        return;
    }

    // The window and the completion are captured by value, since the reply may come after this
    // call has returned.
    const auto onReply = [this, window, completion](const LevelList& levels, int version) {
        // Must come before the merge, which overwrites currentLevelDataVersion. Afterwards Trim
        // could no longer tell that the stored levels are older than the server's. An empty reply
        // leaves the list alone.
        if (!levels.empty()) Trim(levelDataList, levelDataUpdater, window);
        OnCompleteLoadNewLevels(levels, version);
        completion();
    };
    NetworkMessageFunctions::Net_LoadNewLevels({this, onReply}, from, to, currentLevelDataVersion);
}

int GameLevelDataContainer::Trim(LevelList& levels, LevelDataUpdater& updater,
                                 Window window) const {
    // Levels of an older version are all dropped, whatever their gid; the updater then works on
    // what remains and gives the number of levels to fetch.
    if (currentLevelDataVersion < window.serverVersion) levels.clear();
    return updater.CheckLevelData(window.currentGID, window.maxLevel, levels);
}

void GameLevelDataContainer::OnCompleteLoadNewLevels(const LevelList& newLevelData,
                                                     int gameLevelVersionFromServer) {
    // An empty reply also leaves the version as it was, so the next check still sees the old one.
    if (newLevelData.empty()) return;
    LevelList levels = newLevelData;
    SortAndDropRepeats(levels);
    const int first = levels.front()->gid;
    const int last = levels.back()->gid;
    myLog().Log("{0} ~ {1}", first, last);

    if (levelDataList.empty() || last >= MaxLevel()) {
        // The reply replaces the tail: with 1 to 100 stored and 90 to 120 received, 1 to 89 stay
        // and the reply follows. Appending keeps the order because everything from its first gid
        // up is gone.
        std::erase_if(levelDataList, [first](const auto& level) { return level->gid >= first; });
        levelDataList.insert(levelDataList.end(), levels.begin(), levels.end());
    } else {
        // A reply that ends below the highest level only replaces levels already stored, each in
        // its place; others get an error line and are not added.
        for (const auto& level : levels) {
            const auto stored = FindStored(level->gid);
            if (stored != levelDataList.cend())
                levelDataList[stored - levelDataList.cbegin()] = level;
        }
    }
    currentLevelDataVersion = gameLevelVersionFromServer;
}

platform::Status GameLevelDataContainer::Validate() const {
    if (levelDataList.empty()) return platform::Failure{"it holds no levels"};
    // The list was sorted on reading, so its front is the lowest gid and the rest need no check of
    // their own.
    if (const auto first = InRange("level", levelDataList.front()->gid, 1); !first) return first;
    return InRange("level data version", currentLevelDataVersion, 0);
}

void GameLevelDataContainer::MapFields(platform::json::Fields& fields) {
    JSON_FIELDS(fields, currentLevelDataVersion, levelDataList);
    // A file may hold levels in any order or twice, while UpdateWindow and the merge count on
    // sorted ones.
    if (fields.IsReading()) SortAndDropRepeats(levelDataList);
}

}  // namespace lark
