/*
 * Answers questions about the server's game configuration and works out the coins for a cleared
 * level. The configuration arrives through MapFields, and the lookups read the lists it fills. The
 * player's two sound switches take another way: SaveDataToTextFile puts them in the preferences
 * and RestoreLocalOption reads them back.
 */
#include "data/config/GameInfoContainer.h"

#include <algorithm>
#include <iterator>

#include "data/DefineValues.h"
#include "data/Saturate.h"
#include "runtime/storage/Preferences.h"

namespace lark {
namespace {

constexpr const char* kMusicKey = "Option_BGM";
constexpr const char* kSoundKey = "Option_SFX";

}  // namespace

GameInfoContainer::GameInfoContainer()
    : DataContainerBase(DefineValues::GameInfoCompression,
                        DefineValues::DEF_GameInfoCacheFileName) {}

// The pointer goes into itemInfoDesc itself, so it must not be kept across a change to that list.
const ItemInfoDesc* GameInfoContainer::GetItemInfoDesc(int iid) const {
    const auto found = std::ranges::find(itemInfoDesc, iid, &ItemInfoDesc::iid);
    return found == itemInfoDesc.end() ? nullptr : &*found;
}

std::vector<TutorialIngameData> GameInfoContainer::GetTargetTutorials(int gid) const {
    std::vector<TutorialIngameData> steps;
    std::ranges::copy_if(tutorialIngameList, std::back_inserter(steps),
                         [gid](const TutorialIngameData& step) { return step.gid == gid; });
    return steps;
}

int GameInfoContainer::GetTableVersion(int type) const {
    if (static_cast<Enum_TableType>(type) == Enum_TableType::GameResulCalcTable)
        return gameResultCalcTable.GetVersion();
    myLog().LogError("GetTableVersion failed : {0} is not exist", type);
    return -1;
}

int GameInfoContainer::GetBasicClearCoin(int gameDifficulty) const {
    return gameResultCalcTable.GetBasicClearCoin(gameDifficulty);
}

int GameInfoContainer::GetGameClearCoin(int moveCount, const std::vector<int>& specialBlocks,
                                        int gameDifficulty) const {
    const int basic = GetBasicClearCoin(gameDifficulty);
    const int bonus = SaturatingAdd(gameResultCalcTable.GetCoin(moveCount),
                                    gameResultCalcTable.GetRemainSpecialBlockCoin(specialBlocks));
    // The bonus is capped at half the basic coins, rounded down. With 101 basic coins the cap is
    // 50, so a bonus of 70 pays 151 and a bonus of 30 pays 131.
    return SaturatingAdd(basic, std::min(basic / 2, bonus));
}

void GameInfoContainer::SaveDataToTextFile() {
    rt::Preferences& preferences = rt::Preferences::Current();
    preferences.SetInt(kMusicKey, localOption.Option_BGM);
    preferences.SetInt(kSoundKey, localOption.Option_SFX);
    preferences.Save();
}

void GameInfoContainer::RestoreLocalOption() {
    const rt::Preferences& preferences = rt::Preferences::Current();
    // The present value is the default, so a switch that was never stored stays as it is. Any
    // stored number but 0 means on.
    localOption.Option_BGM = preferences.GetInt(kMusicKey, localOption.Option_BGM) != 0;
    localOption.Option_SFX = preferences.GetInt(kSoundKey, localOption.Option_SFX) != 0;
}

void GameInfoContainer::MapFields(platform::json::Fields& fields) {
    JSON_FIELDS(fields, localOption, optionList, shopInfo, itemInfoDesc, gameResultCalcTable,
                tutorialIngameList);
}

}  // namespace lark
