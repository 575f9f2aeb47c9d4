/*
 * Looks up what moves and special blocks left over are worth in coins, with difficulty, move count
 * or block kind as the index into the table's lists. Sums and products are held within the range
 * of int.
 */
#include "data/config/GameResultCalcTable.h"

#include <algorithm>
#include <cmath>

#include "data/Saturate.h"

namespace lark {
namespace {

template <class T>
T EntryOrZero(const std::vector<T>& list, std::ptrdiff_t index) {
    // The index is signed so that -1, which GetCoin gets from an empty list, fails the test
    // instead of turning into a huge position.
    return index >= 0 && index < std::ssize(list) ? list[index] : T{};
}

}  // namespace

int GameResultCalcTable::GetBasicClearCoin(int gameLevel) const {
    return EntryOrZero(basicClearCoin, gameLevel);
}

int GameResultCalcTable::GetCoin(int moveCount) const {
    // More moves than the list has entries use the last rate: with 5 entries, 7 moves pay 7 times
    // entry 4.
    const auto index = std::min<std::ptrdiff_t>(moveCount, std::ssize(remainMoveValueList) - 1);
    const float coins = EntryOrZero(remainMoveValueList, index) * static_cast<float>(moveCount);
    // lrint rounds halves to the even neighbour.
    return static_cast<int>(std::lrint(std::clamp<double>(coins, INT_MIN, INT_MAX)));
}

int GameResultCalcTable::GetRemainSpecialBlockCoin(const std::vector<int>& specialBlocks) const {
    int coins = 0;
    for (std::ptrdiff_t kind = 0; kind < std::ssize(specialBlocks); ++kind) {
        coins = SaturatingAdd(
            coins, std::int64_t{specialBlocks[kind]} * EntryOrZero(remainSpecialBlocks, kind));
    }
    return coins;
}

void GameResultCalcTable::MapFields(platform::json::Fields& fields) {
    SpecTableBase::MapFields(fields);
    JSON_FIELDS(fields, remainMoveValueList, remainSpecialBlocks, basicClearCoin, adClearCoin);
}

}  // namespace lark
