#pragma once

#include <vector>

#include "data/tables/SpecTableBase.h"

namespace lark {

enum class Enum_TableType { GameResulCalcTable = 0 };

// What a cleared level pays in coins. An entry that the table lacks pays nothing.
struct GameResultCalcTable : SpecTableBase {
    std::vector<float> remainMoveValueList;  // Coins per move left, by the number of moves left.
    std::vector<int> remainSpecialBlocks;    // Coins per special block left, by kind.
    std::vector<int> basicClearCoin;         // By difficulty.
    float adClearCoin = 0;

    int GetBasicClearCoin(int gameLevel) const;
    int GetCoin(int moveCount) const;
    int GetRemainSpecialBlockCoin(const std::vector<int>& specialBlocks) const;
    float GetClearAddCoinRateByAD() const { return adClearCoin; }

    void MapFields(platform::json::Fields& fields);
};

}  // namespace lark
