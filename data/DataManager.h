#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "data/CacheLoader.h"
#include "data/config/GameInfoContainer.h"
#include "data/episode/EpisodeProgressContainer.h"
#include "data/level/GameLevelDataContainer.h"
#include "data/level/GameLevelHistoryDataContainer.h"
#include "data/player/UserInfoContainer.h"
#include "framework/core/Singleton.h"
#include "services/ContentsData.h"

namespace lark {

// Owns the player's cached data: loads it at login, and writes it back when the application loses
// the focus or quits.
class DataManager : public Singleton<DataManager> {
public:
    enum class DataManagerReadyFlag {
        None = 0,
        UserInfo = 1,
        GameLevelData = 2,
        GameInfo = 4,
        EpisodeProgress = 8,
        GameLevelHistoryData = 16,
        Ready = UserInfo | GameLevelData | GameInfo | EpisodeProgress | GameLevelHistoryData,
    };

    // The containers throw before they are loaded and once the application quits. A login or a
    // reload replaces them, so do not keep what these return beyond the frame.
    static UserInfoContainer& UserInfo();
    static lark::UserInfo& MyInfo() { return UserInfo().myInfo; }
    static UserStatisticInfo& StatisticInfo() { return UserInfo().statisticInfo; }
    static GameLevelDataContainer& LevelData();
    static GameLevelHistoryDataContainer& LevelHistoryDataContainer();
    static GameInfoContainer& GameInfo();
    static LocalGameOption& LocalOption() { return GameInfo().localOption; }
    static ContentsData& ContentsDataInfo();
    static EpisodeProgressContainer& EpisodeProgress();
    static bool HasEpisodeProgress();

    static bool HasUserInfo();
    // Empty while there is no player record.
    static std::string GetVLUID();
    // Forgets the player on this device: an empty record. The file is kept as
    // "<name>.replaced<N>", with a line; one that cannot be moved is not saved over in this run.
    static void ResetUserInfo();

    int CurrentLevel() const { return MyInfo().current_game_level; }
    int MyStage() const;
    bool IsAbleToOpenStarterPack() const { return StatisticInfo().isPaymentUser == 0; }

    void Init() { myLog_ = TLog("DataManager"); }
    // Loads the containers anew. Once IsReady, all exist, whatever became of their files.
    void InitAllData();
    bool IsReady() const { return isDataReady_ == static_cast<int>(DataManagerReadyFlag::Ready); }
    void Ready(DataManagerReadyFlag flag) { isDataReady_ |= static_cast<int>(flag); }
    void InitReady() { isDataReady_ = static_cast<int>(DataManagerReadyFlag::None); }
    // Whether all four containers exist. Unlike IsReady it stays true once the login has cleared
    // the ready flags, so a level reads and records through it.
    bool HasAllData() const {
        return userInfoContainer_ && gameLevelData_ && gameLevelHistoryData_ && gameInfo_;
    }

    // Also schedules the reminder notifications. Does nothing in the start-up and title scenes.
    void SaveAllDataToFile();

    // The login reply's containers; null changes nothing. Lives, statistics and the player's
    // options belong to the device and are carried over.
    void SetUserDataFromServer(std::shared_ptr<UserInfoContainer> userData);
    void SetGameDataFromServer(std::shared_ptr<GameInfoContainer> gameData);

    // The container from the player's file or else the shipped one, or null; see LoadCacheFile.
    template <class T>
    void LoadDataFromCache(bool isCompressed, const std::string& fileName,
                           std::function<void(std::shared_ptr<T>)> completion) {
        const auto deliver = [completion](std::shared_ptr<DataContainerBase> container) {
            completion(std::static_pointer_cast<T>(std::move(container)));
        };
        LoadCacheFile({fileName, isCompressed, [] { return std::make_shared<T>(); }, CheckFor<T>()},
                      {this, deliver});
    }

protected:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    // What a player's file must agree with among the containers loaded before it.
    template <class T>
    std::function<platform::Status(const DataContainerBase&)> CheckFor() {
        if constexpr (!std::is_same_v<T, UserInfoContainer>) return {};
        return [this](const DataContainerBase& container) {
            // A store that is not the player's own says nothing of how far the player got.
            if (!gameLevelData_ || !gameLevelData_->isFromPlayersFile)
                return platform::Status(platform::kOk);
            return static_cast<const UserInfoContainer&>(container).CheckLevelAgainst(
                *gameLevelData_);
        };
    }

    template <class T>
    void Load(std::shared_ptr<T>& container, DataManagerReadyFlag flag);

    std::shared_ptr<UserInfoContainer> userInfoContainer_;
    std::shared_ptr<GameLevelDataContainer> gameLevelData_;
    std::shared_ptr<GameLevelHistoryDataContainer> gameLevelHistoryData_;
    std::shared_ptr<GameInfoContainer> gameInfo_;
    std::shared_ptr<EpisodeProgressContainer> episodeProgress_;
    ContentsData contentsData_;
    int isDataReady_ = 0;
    TLog myLog_;
};

}  // namespace lark
