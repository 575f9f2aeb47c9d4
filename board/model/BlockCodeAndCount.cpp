/*
 * Draws a code from a weighted table by using up a random number entry by entry.
 */
#include "board/model/BlockCodeAndCount.h"

#include "runtime/core/Random.h"

namespace lark {

int TotalWeight(std::span<const BlockCodeAndCount> table) {
    int total = 0;
    for (const BlockCodeAndCount& entry : table) total += entry.percentage;
    return total;
}

const std::string& DrawByWeight(std::span<const BlockCodeAndCount> table, int total) {
    int rest = rt::Random().Range(0, total);
    // With weights 20 and 30, a draw of 25 leaves 5 after the first entry; 5 is below 30, so the
    // second wins.
    for (const BlockCodeAndCount& entry : table) {
        if (rest < entry.percentage) return entry.code;
        rest -= entry.percentage;
    }
    return table[rt::Random().Range(0, static_cast<int>(table.size()))].code;
}

}  // namespace lark
