#pragma once

#include <memory>

#include "data/DataContainerBase.h"
#include "data/level/LevelDataUpdater.h"
#include "runtime/core/Event.h"

namespace lark {

// The levels kept on the device.
class GameLevelDataContainer : public DataContainerBase {
public:
    GameLevelDataContainer();

    // 0 for an empty store.
    int MaxLevel() const { return levelDataList.empty() ? 0 : levelDataList.back()->gid; }
    // -1 for an empty store.
    int minLevelStored() const { return levelDataList.empty() ? -1 : levelDataList.front()->gid; }
    int maxLevelStored() const { return levelDataList.empty() ? -1 : levelDataList.back()->gid; }
    int GetCurrentLevelDataVersion() const { return currentLevelDataVersion; }

    // The level last fetched on its own wins over the stored one. A level that is not stored is an
    // error line, and null unless it is that one.
    std::shared_ptr<LevelData> GetLevelData(int nGid) const;
    // Remembers a level fetched on its own, in memory only.
    void UpdateLevelData(std::shared_ptr<LevelData> newData) {
        lastDownloadedLevelData = std::move(newData);
    }

    // Fetches the player's level and the hundred after it.
    void ForceLevelDataUpdate();
    // These two move the store's window to `currentGID` and fetch what it lacks. When they send a
    // request, nothing is dropped until it has delivered levels.
    void CheckAndUpdateLevelData(int serverGameLevelVersion, int currentGID,
                                 int maxLevelCountFromServer);
    // The completion follows the reply, good or bad; it is not called when nothing is requested.
    void CheckAndUpdateLevelDataFrom(int serverGameLevelVersion, int currentGID,
                                     int maxLevelCountFromServer,
                                     rt::Delegate<> OnCompletedFunction);
    // Merges a downloaded range into the store.
    void OnCompleteLoadNewLevels(const LevelList& newLevelData, int gameLevelVersionFromServer);
    void ReplaceLevelDataFromNewLevels() {}

    void MapFields(platform::json::Fields& fields) override;
    // A store without levels (also one without the list) is damaged.
    platform::Status Validate() const override;

    int currentLevelDataVersion = 0;
    LevelList levelDataList;  // In ascending order, each level once.
    LevelDataUpdater levelDataUpdater;
    std::shared_ptr<LevelData> lastDownloadedLevelData;

private:
    struct Window {
        int serverVersion;
        int currentGID;
        int maxLevel;
    };

    void UpdateWindow(Window window, int lookBack, rt::Delegate<> completion);
    // Answers how many levels the trimmed list lacks.
    int Trim(LevelList& levels, LevelDataUpdater& updater, Window window) const;
    // The list's end, and an error line, when the level is not stored.
    LevelList::const_iterator FindStored(int gid) const;
};

}  // namespace lark
