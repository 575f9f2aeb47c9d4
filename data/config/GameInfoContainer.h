#pragma once

#include <vector>

#include "data/DataContainerBase.h"
#include "data/config/GameOptionInfo.h"
#include "data/config/GameResultCalcTable.h"
#include "data/config/ItemInfo.h"
#include "level_ui/TutorialIngameData.h"
#include "services/ShopInfo.h"

namespace lark {

// The player's own options.
struct LocalGameOption {
    int server_version = 0;
    bool Option_BGM = true;
    bool Option_SFX = true;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, server_version, Option_BGM, Option_SFX);
    }
};

// The server's game configuration, and the player's options beside it.
class GameInfoContainer : public DataContainerBase {
public:
    GameInfoContainer();

    // Null when the item has no description.
    const ItemInfoDesc* GetItemInfoDesc(int iid) const;
    std::vector<TutorialIngameData> GetTargetTutorials(int gid) const;
    // `type` is an Enum_TableType; an unknown one is an error line and -1.
    int GetTableVersion(int type) const;

    int GetBasicClearCoin(int gameDifficulty) const;
    // The basic coins, and up to half as many again for the moves and special blocks left.
    int GetGameClearCoin(int moveCount, const std::vector<int>& specialBlocks,
                         int gameDifficulty) const;

    // Stores only the player's sound switches, in the preferences. The configuration is never
    // written, so every run starts from the shipped one and no stale offer outlives its server.
    void SaveDataToTextFile() override;
    void RestoreLocalOption();

    void MapFields(platform::json::Fields& fields) override;

    LocalGameOption localOption;
    std::vector<OptionInfo> optionList;
    ShopInfo shopInfo;
    std::vector<ItemInfoDesc> itemInfoDesc;
    GameResultCalcTable gameResultCalcTable;
    std::vector<TutorialIngameData> tutorialIngameList;
};

}  // namespace lark
