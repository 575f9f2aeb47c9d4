#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DataContainerBase.h"
#include "data/player/LifeInfo.h"
#include "data/player/UserInfo.h"
#include "data/player/UserStatisticInfo.h"

namespace lark {

enum class Enum_TutorialCode { None = 0, FirstSlot = 1 };

// The player record as it is stored, and as the server sends it at login.
class UserInfoToSave : public DataContainerBase {
public:
    UserInfoToSave();

    void SaveDataToTextFile() override;
    void MapFields(platform::json::Fields& fields) override;
    std::vector<std::string_view> RequiredMembers() const override;
    platform::Status Validate() const override;

    bool is_new = false;
    UserInfo myInfo;
    UserStatisticInfo statisticInfo;
    std::shared_ptr<LifeInfo> lifeData = std::make_shared<LifeInfo>();  // Shared with LifeSystem.
    std::int64_t regDate = 0;
    std::vector<Enum_TutorialCode> tutorialProgressList;  // The tutorials still to be shown.
};

class UserInfoContainer : public UserInfoToSave {
public:
    UserInfoContainer() = default;
    // Takes nothing over from the record.
    explicit UserInfoContainer(const UserInfoToSave& /*data*/) {}

    const std::string& GetVLUID() const { return myInfo.vl_uid; }
    void SetVLUID(std::string id) { myInfo.vl_uid = std::move(id); }

    // These three measure the player's level against the data manager's level store.
    int GetCurrentGameLevel() const;
    bool IsMaxLevelCleared() const;
    // Advances and saves the record, but never further than one past the last stored level.
    int MoveToNextGameLevel();

    // A failure when no play on this device can have brought the record to its level: one without
    // an account is never more than one past the store's last level. (With an account the server
    // may be ahead of the levels downloaded so far.)
    platform::Status CheckLevelAgainst(const class GameLevelDataContainer& levels) const;

    // Marks the tutorial as done.
    void UpdateTutorialProgress(Enum_TutorialCode code);
    bool TutorialAvailibilityCheck(Enum_TutorialCode code) const;
};

}  // namespace lark
