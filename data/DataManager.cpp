/*
 * Holds the containers of the player's, the level's and the game's data and hands them out by
 * reference through static getters. InitAllData loads each from its cache file and marks it ready
 * with its own flag. Server data can later replace the user and game containers whole, with the
 * local parts carried over. SaveAllDataToFile writes what is loaded when the application loses
 * focus or quits. A reference from a getter should be fetched anew after a replacement, since the
 * old container may be gone.
 */
#include "data/DataManager.h"

#include <cmath>
#include <filesystem>
#include <type_traits>

#include "data/GameDefine.h"
#include "net/NetworkClient.h"
#include "net/NetworkMessageFunctions.h"
#include "platform/files/Files.h"
#include "runtime/core/Error.h"
#include "runtime/core/Log.h"
#include "runtime/core/Scenes.h"
#include "runtime/storage/Folders.h"
#include "services/QuillonPushMessages.h"

namespace lark {
namespace {

// Turns a null instance into an error with a reason, so that the getters below do not go through a
// null pointer.
DataManager& Manager() {
    DataManager* manager = DataManager::Instance();
    if (!manager) throw rt::Error("The player's data is closed: the application is quitting");
    return *manager;
}

template <class T>
T& Loaded(const std::shared_ptr<T>& container) {
    if (!container) throw rt::Error(rt::TypeName(typeid(T)) + " is not loaded yet");
    return *container;
}

// Renames the file to the first free "<name>.replaced<N>".
platform::Result<std::filesystem::path> KeepReplaced(const std::filesystem::path& path) {
    // Earlier copies stay: with ".replaced0" and ".replaced1" present, the file becomes
    // ".replaced2".
    for (int number = 0;; ++number) {
        const std::filesystem::path copy = path.string() + ".replaced" + std::to_string(number);
        if (platform::FileExists(copy)) continue;
        std::error_code error;
        std::filesystem::rename(path, copy, error);
        if (error) return platform::Failure{error.message()};
        (void)platform::SyncFolder(path.parent_path());
        return copy;
    }
}

}  // namespace

UserInfoContainer& DataManager::UserInfo() {
    return Loaded(Manager().userInfoContainer_);
}

GameLevelDataContainer& DataManager::LevelData() {
    return Loaded(Manager().gameLevelData_);
}

GameLevelHistoryDataContainer& DataManager::LevelHistoryDataContainer() {
    return Loaded(Manager().gameLevelHistoryData_);
}

GameInfoContainer& DataManager::GameInfo() {
    return Loaded(Manager().gameInfo_);
}

EpisodeProgressContainer& DataManager::EpisodeProgress() {
    return Loaded(Manager().episodeProgress_);
}

bool DataManager::HasEpisodeProgress() {
    // Asks HasInstance first, so it answers false where EpisodeProgress() would throw.
    return HasInstance() && Instance()->episodeProgress_;
}

ContentsData& DataManager::ContentsDataInfo() {
    return Manager().contentsData_;
}

bool DataManager::HasUserInfo() {
    return HasInstance() && Instance()->userInfoContainer_;
}

std::string DataManager::GetVLUID() {
    return HasUserInfo() ? UserInfo().GetVLUID() : std::string();
}

void DataManager::ResetUserInfo() {
    DataManager& manager = Manager();
    // The blank player takes effect in memory first, whether or not there is a file to move.
    manager.userInfoContainer_ = std::make_shared<UserInfoContainer>();
    const auto path = rt::Folders::Current().persistent / manager.userInfoContainer_->FileName;
    if (!platform::FileExists(path)) return;
    // The account the file names may come back, and with it the level and the jewels.
    const platform::Result<std::filesystem::path> kept = KeepReplaced(path);
    if (kept) {
        rt::LogWarning("The player's data is replaced by a new player's; {0} is kept as {1}",
                       path.string(), kept->string());
    } else {
        manager.myLog_.LogError("Cannot keep {0} aside ({1}); it is not saved over in this run",
                                path.string(), kept.error());
        // Without this, the next save would write the new player over the file that could not be
        // moved.
        manager.userInfoContainer_->isSaveBlocked = true;
    }
}

int DataManager::MyStage() const {
    // The cast to double keeps the fraction that integer division would drop before ceil sees it.
    // If a stage had 20 levels, level 20 would give 1.0 and stage 1, level 21 would give 1.05 and
    // stage 2.
    return static_cast<int>(
        std::ceil(static_cast<double>(CurrentLevel()) / GameDefine::LEVEL_COUNT_ON_STAGE));
}

void DataManager::InitAllData() {
    // A load may finish after this method has returned, when a shipped file has to be fetched, so
    // the order here does not promise which container is ready first.
    Load(gameLevelData_, DataManagerReadyFlag::GameLevelData);
    Load(userInfoContainer_, DataManagerReadyFlag::UserInfo);
    Load(gameInfo_, DataManagerReadyFlag::GameInfo);
    Load(gameLevelHistoryData_, DataManagerReadyFlag::GameLevelHistoryData);
    Load(episodeProgress_, DataManagerReadyFlag::EpisodeProgress);
}

// `container` is captured by reference and may be written after the call, so it must be a member
// of this manager and not a local.
template <class T>
void DataManager::Load(std::shared_ptr<T>& container, DataManagerReadyFlag flag) {
    // The blank supplies the file name and the compression, and takes the container's place when
    // neither file could be used.
    const auto blank = std::make_shared<T>();
    LoadDataFromCache<T>(blank->compression, blank->FileName,
                         [this, &container, flag, blank](std::shared_ptr<T> loaded) {
                             container = loaded ? std::move(loaded) : blank;
                             // `if constexpr` leaves the call out for the other types, which need
                             // no such method.
                             if constexpr (std::is_same_v<T, GameInfoContainer>)
                                 container->RestoreLocalOption();
                             // Set once the container is in place, so that a raised flag means a
                             // pointer that can be used.
                             Ready(flag);
                             // Asked after each load, because any of them may be the last to
                             // finish.
                             if (IsReady() && NetworkClient::HasInstance())
                                 NetworkMessageFunctions::ApplyMissedLocalEffects(
                                     NetworkClient::Instance()->networkCore());
                         });
}

void DataManager::SaveAllDataToFile() {
    const std::string& scene = rt::Scenes::Current().activeName();
    // In these two scenes neither the files nor the reminders are touched.
    if (scene == "_0_Init" || scene == "_1_Login") return;

    if (userInfoContainer_) {
        // The lives are brought up to date first, so that the file holds their state at the time
        // of the save.
        userInfoContainer_->lifeData->UpdateLifeInfo();
        userInfoContainer_->SaveDataToTextFile();
    }
    if (gameLevelData_) gameLevelData_->SaveDataToTextFile();
    if (gameInfo_) gameInfo_->SaveDataToTextFile();
    if (gameLevelHistoryData_) gameLevelHistoryData_->SaveDataToTextFile();
    if (episodeProgress_) episodeProgress_->SaveDataToTextFile();

    QuillonPushMessages* reminders = QuillonPushMessages::Instance();
    reminders->InitLocalPushNotification();
    reminders->SetAllNotifications();
}

void DataManager::SetUserDataFromServer(std::shared_ptr<UserInfoContainer> userData) {
    if (!userData) return;
    // With no container loaded yet there is nothing to carry over, and the server's record is
    // taken as it comes.
    if (userInfoContainer_) {
        userData->lifeData = userInfoContainer_->lifeData;
        userData->statisticInfo = userInfoContainer_->statisticInfo;
        // The lives and statistics carried over are defaults then, not the file's.
        userData->isSaveBlocked = userInfoContainer_->isSaveBlocked;
    }
    userInfoContainer_ = std::move(userData);
}

void DataManager::SetGameDataFromServer(std::shared_ptr<GameInfoContainer> gameData) {
    if (!gameData) return;
    // Taken from the old container before the pointer to it is replaced.
    if (gameInfo_) gameData->localOption = gameInfo_->localOption;
    gameInfo_ = std::move(gameData);
}

void DataManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        SaveAllDataToFile();
    } else if (userInfoContainer_) {
        userInfoContainer_->lifeData->UpdateLifeInfo();
    }
}

void DataManager::OnApplicationQuit() {
    // The save comes first: the reminders are only scheduled while the instance still answers.
    rt::Guarded([this] { SaveAllDataToFile(); });
    Singleton::OnApplicationQuit();
}

}  // namespace lark
