#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/MapDataManager.h"

namespace lark {

class BlockFactory;

struct RANDOM_SPECIAL_BLOCK_PLACE_DATA {
    TileSlot* slot = nullptr;
    std::string code;  // "R0_r", "R1_r", "Rr_r", "T_r" or "B_r".
};

// Draws the colours that a level leaves to chance, so that the board starts without a match. Only
// the blocks that are already on the board count.
class RandomBlockPlaceController {
public:
    RandomBlockPlaceController();

    void RandomGeneralBlockPlace(const SlotList& slots);
    void RandomSpecialBlockPlaceController(
        const std::vector<RANDOM_SPECIAL_BLOCK_PLACE_DATA>& randomDatas);

    // A colour that makes no match in the slot or, when none turns up, the last one drawn.
    std::string GetCode(TileSlot& slot);

    // The length, up to 3, of the run that the colour would make in that cell.
    int RowLineCheck(int pCol, int pRow, std::string_view compareCode) const;
    int ColLineCheck(int pCol, int pRow, std::string_view compareCode) const;
    // Whether the colour would complete a square.
    bool Is2By2Matching(TileSlot& keySlot, std::string_view code);
    static bool LoopFor2By2Matching(const SlotList& list, const TileSlot& keySlot,
                                    std::string_view code);

    static bool IsMatching(const TileSlot* checkSlot, std::string_view bCode);
    static bool CanMatchingBlock(const Block* block);
    // Whether more codes were rejected than the level has.
    bool CheckLimitMatchingCheck(const std::set<std::string>& checkedBlockCodes) const;
    void Check(const SlotList& /*slots*/) {}

private:
    bool MakesMatch(TileSlot& slot, std::string_view code);
    int RunLength(Coordi cell, Coordi step, std::string_view code) const;

    MapDataManager& mapDataManager_;
    BlockFactory& blockFactory_;
    std::size_t allDropBlockCount_;
    SlotList checkedTileFor2by2_;
};

}  // namespace lark
