#pragma once

#include <string>
#include <vector>

namespace lark {

class TileSlot;

// The shape of a match, as width by height.
enum class MATCHING_TYPE {
    M_5_BY_2,  // Reserved.
    M_2_BY_5,  // Reserved.
    M_5_BY_1,
    M_1_BY_5,
    M_3_BY_3,  // An L, a T or a cross.
    M_4_BY_1,
    M_1_BY_4,
    M_2_BY_2,
    DEFAULT,  // Makes no special block.
    FAIL,     // No match.
};

// One match: the parameter of the SPECIAL_BLOCK_MAKE step.
struct SpecialBlockMakeData {
    TileSlot* keySlot = nullptr;  // Where the special block goes.
    std::vector<TileSlot*> matchingSlots;
    int colStreak = 1;
    int rowStreak = 1;
    MATCHING_TYPE match_type = MATCHING_TYPE::FAIL;
    std::string matchingCode;  // The colour.
    bool isCombo = false;      // Found by the cascade check, not by a swap.

    bool IsMatch() const { return match_type != MATCHING_TYPE::FAIL; }
    bool MakesSpecialBlock() const { return IsMatch() && match_type != MATCHING_TYPE::DEFAULT; }
};

}  // namespace lark
