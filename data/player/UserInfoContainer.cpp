#include "data/player/UserInfoContainer.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/DefineValues.h"

namespace lark {

UserInfoToSave::UserInfoToSave()
    : DataContainerBase(DefineValues::UserInfoCompression,
                        DefineValues::DEF_UserInfoCacheFileName) {}

void UserInfoToSave::SaveDataToTextFile() {
    statisticInfo.level_try_all_count_this_session = 0;
    DataContainerBase::SaveDataToTextFile();
}

void UserInfoToSave::MapFields(platform::json::Fields& fields) {
    JSON_FIELDS(fields, is_new, myInfo, statisticInfo, lifeData, regDate, tutorialProgressList);
}

int UserInfoContainer::GetCurrentGameLevel() const {
    return std::min(myInfo.current_game_level, DataManager::LevelData().MaxLevel());
}

bool UserInfoContainer::IsMaxLevelCleared() const {
    return DataManager::LevelData().MaxLevel() < myInfo.current_game_level;
}

int UserInfoContainer::MoveToNextGameLevel() {
    if (IsMaxLevelCleared()) return myInfo.current_game_level;
    const int next = myInfo.IncvreaseCurrentGameLevel();
    SaveDataToTextFile();
    return next;
}

void UserInfoContainer::UpdateTutorialProgress(Enum_TutorialCode code) {
    std::erase(tutorialProgressList, code);
}

bool UserInfoContainer::TutorialAvailibilityCheck(Enum_TutorialCode code) const {
    return std::ranges::find(tutorialProgressList, code) != tutorialProgressList.end();
}

}  // namespace lark
