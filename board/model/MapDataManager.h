#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/model/BlockCodeAndCount.h"
#include "board/model/BoardTypes.h"
#include "data/GameDefine.h"
#include "runtime/core/Behaviour.h"

namespace lark {

class Block;
class TileSlot;

using SlotList = std::vector<TileSlot*>;

// The board's slots, which live as long as the level scene, and the level's drop tables.
//
// Callers rely on the order of every list. The neighbourhood queries leave out what is off the
// board, but not holes or pipes.
class MapDataManager final : public rt::Behaviour {
public:
    static MapDataManager* Instance() { return instance_; }

    // Filled by the level parser. The two maps are keyed by the spawner's column.
    std::vector<BlockCodeAndCount> allDropBlockCodeAndCount;
    std::vector<std::string> allDropBlocks;
    std::map<int, std::vector<BlockCodeAndCount>> dicDropRate;
    std::map<int, std::vector<std::string>> dicDefaultDropBlocks;
    int dropGeneralBlockTotalPercent = 0;
    int JackBoxCount = 0;

    void addTileSlot(TileSlot& tileSlot);

    static constexpr bool IsInBoard(int col, int row) {
        return col >= 0 && row >= 0 && col < GameDefine::MAX_COL && row < GameDefine::MAX_ROW;
    }
    // Null off the board.
    TileSlot* getTileSlot(int col, int row) const {
        return IsInBoard(col, row) ? _mapTileSlotDictionary[col][row] : nullptr;
    }
    // Column by column, bottom row first.
    const SlotList& GetAllSlots() const { return _mapTileSlot1D; }

    // Left, below, above, right.
    SlotList getTileSlot4Dir(const TileSlot& t) const;
    // Clockwise from the upper left.
    SlotList getAround8TileSlot(const TileSlot& t) const;
    // The neighbours on a board whose columns are staggered by half a slot.
    static SlotList GetAroundSixSlots(int col, int row);

    // Each refills `result` with `t` and then, clockwise, the rest of its square on that side.
    SlotList& GetRightUnderClockWiseTile(TileSlot& t, SlotList& result) const;
    SlotList& GetLeftUnderClockWiseTile(TileSlot& t, SlotList& result) const;
    SlotList& GetLeftTopClockWiseTile(TileSlot& t, SlotList& result) const;
    SlotList& GetRightTopClockWiseTile(TileSlot& t, SlotList& result) const;
    SlotList& Get2By2TilesByDirection(std::span<const Coordi> coordis, TileSlot& t,
                                      SlotList& result) const;

    // Despite the name: from the bottom row up, each row from right to left.
    SlotList SortByLeftTop(const SlotList& targets) const;

    // Obstacles and covered blocks.
    SlotList GetObstacleSlots() const;
    SlotList GetAllGeneralBlockTiles() const;
    SlotList GetAllSpecialBlockTiles() const;
    // How many boomerangs, rockets, TNTs and UFOs are on the board.
    std::array<int, 4> GetRemainBlockOnLevelResult() const;

    // Whether splash spreads from this slot.
    bool IsSplashTile(const TileSlot* slot) const;
    bool Is_random_special_block_code(std::string_view code) const;
    // By the kind records alone, whatever the block is doing.
    static bool CanMatchingBlock(const Block* block);
    static Block* GetBlockFromTile(const TileSlot* tile);
    static bool IsGeneralBlockCode(std::string_view code);

    void AllSlotLock();
    void AllSlotUnLock();

private:
    void Awake() override { instance_ = this; }

    SlotList SlotsAround(Coordi centre, std::span<const Coordi> offsets) const;

    static inline rt::Ref<MapDataManager> instance_;

    SlotList _mapTileSlot1D;
    std::array<std::array<TileSlot*, GameDefine::MAX_ROW>, GameDefine::MAX_COL>
        _mapTileSlotDictionary{};
};

}  // namespace lark
