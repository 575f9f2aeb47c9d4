/*
 * Stores the player's record, checks one that was read, and relates the player's level to the
 * levels available. The stored level may be one past the last level, which is how "everything
 * cleared" is told. Code that needs a playable level must therefore use GetCurrentGameLevel rather
 * than the raw field.
 */
#include "data/player/UserInfoContainer.h"

#include <algorithm>

#include "data/DataManager.h"
#include "data/DefineValues.h"
#include "runtime/core/Format.h"

namespace lark {

UserInfoToSave::UserInfoToSave()
    : DataContainerBase(DefineValues::UserInfoCompression,
                        DefineValues::DEF_UserInfoCacheFileName) {}

void UserInfoToSave::SaveDataToTextFile() {
    // Reset ahead of the base class's save, so that the count starts again from 0 with each save.
    statisticInfo.level_try_all_count_this_session = 0;
    DataContainerBase::SaveDataToTextFile();
}

void UserInfoToSave::MapFields(platform::json::Fields& fields) {
    JSON_FIELDS(fields, is_new, myInfo, statisticInfo, lifeData, regDate, tutorialProgressList);
}

std::vector<std::string_view> UserInfoToSave::RequiredMembers() const {
    // Their defaults, level 1 with no coins or jewels, would pass Validate, so a record lacking
    // them could not be told from a new player's.
    return {"/myInfo", "/myInfo/current_game_level", "/myInfo/coin", "/myInfo/cash"};
}

// Only values no play produces make the record damaged. A wait for the next life beyond the usual
// one is play (a clock turned back lengthens it): no reason to drop the player's level and jewels.
platform::Status UserInfoToSave::Validate() const {
    // All five checks are made before the loop starts; the first failure in this order is the one
    // returned.
    for (const platform::Status& checked :
         {InRange("level", myInfo.current_game_level, 1), InRange("coins", myInfo.coin, 0),
          InRange("jewels", myInfo.cash, 0), InRange("lives", lifeData->life_count, 0),
          InRange("time to the next life", lifeData->remainTime, 0)}) {
        if (!checked) return checked;
    }
    for (const std::shared_ptr<MyItemInfo>& item : myInfo.myItemList) {
        const std::string name = rt::Format("the count of item {0}", item->iid);
        // The same bounds that UpdateCount clamps to, so a count it has set passes here.
        if (auto checked = InRange(name, item->item_cnt, 0, MyItemInfo::kMostCount); !checked)
            return checked;
    }
    return platform::kOk;
}

platform::Status UserInfoContainer::CheckLevelAgainst(const GameLevelDataContainer& levels) const {
    if (!GetVLUID().empty()) return platform::kOk;
    // With 50 levels in the store, 51 is accepted (all cleared) and 52 is not.
    return InRange("level", myInfo.current_game_level, 1, levels.MaxLevel() + 1);
}

int UserInfoContainer::GetCurrentGameLevel() const {
    // With 50 levels and a stored 51, this gives 50, so the last level stays playable.
    return std::min(myInfo.current_game_level, DataManager::LevelData().MaxLevel());
}

bool UserInfoContainer::IsMaxLevelCleared() const {
    return DataManager::LevelData().MaxLevel() < myInfo.current_game_level;
}

int UserInfoContainer::MoveToNextGameLevel() {
    // Also covers an account whose level is ahead of the store: it stays unchanged and nothing is
    // saved.
    if (IsMaxLevelCleared()) return myInfo.current_game_level;
    const int next = myInfo.IncvreaseCurrentGameLevel();
    SaveDataToTextFile();
    return next;
}

void UserInfoContainer::UpdateTutorialProgress(Enum_TutorialCode code) {
    // The list holds tutorials still to be shown, so done means removed. Nothing is saved here.
    std::erase(tutorialProgressList, code);
}

bool UserInfoContainer::TutorialAvailibilityCheck(Enum_TutorialCode code) const {
    return std::ranges::find(tutorialProgressList, code) != tutorialProgressList.end();
}

}  // namespace lark
