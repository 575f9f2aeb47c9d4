/*
 * Keeps each slot twice, in a grid for lookup by column and row and in a list for walks over the
 * whole board. addTileSlot fills both, and must have run for a slot before the queries can find
 * it. Neighbour queries add an offset table to a position and look the results up in the grid,
 * while searches by content filter the list and keep its order. Both hold raw pointers and do not
 * own the slots.
 */
#include "board/model/MapDataManager.h"

#include <algorithm>
#include <iterator>

#include "blocks/GeneralBlock.h"
#include "blocks/specials/BlockBoomerang.h"
#include "blocks/specials/BlockRocket.h"
#include "blocks/specials/BlockTNT.h"
#include "blocks/specials/BlockUFO.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockCover.h"
#include "data/level/LevelCodes.h"
#include "data/tables/BlockSpec.h"
#include "framework/util/CollectionUtil.h"
#include "runtime/core/Error.h"
#include "runtime/core/Log.h"

namespace lark {
namespace {

constexpr Coordi kFourSides[]{{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
constexpr Coordi kEightAround[]{{-1, 1}, {0, 1},  {1, 1},   {1, 0},
                                {1, -1}, {0, -1}, {-1, -1}, {-1, 0}};
// Even columns sit half a slot higher than odd ones. Slot (2,3) touches rows 3 and 4 of columns 1
// and 3, while slot (3,3) touches rows 2 and 3 of columns 2 and 4.
constexpr Coordi aroundSlotsEvenCol[]{{-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, 0}, {1, 1}};
constexpr Coordi aroundSlotsOddCol[]{{-1, -1}, {-1, 0}, {0, -1}, {0, 1}, {1, -1}, {1, 0}};

// The order inside each table is what makes the squares clockwise, counted from the slot itself:
// here right, lower right, below.
constexpr Coordi kRightUnder[]{{1, 0}, {1, -1}, {0, -1}};
constexpr Coordi kLeftUnder[]{{0, -1}, {-1, -1}, {-1, 0}};
constexpr Coordi kLeftTop[]{{-1, 0}, {-1, 1}, {0, 1}};
constexpr Coordi kRightTop[]{{0, 1}, {1, 1}, {1, 0}};

template <class Kind>
bool Holds(const TileSlot* slot) {
    // A null block fails the cast, so it counts as no kind; subclasses of Kind match too. The slot
    // itself must not be null.
    return dynamic_cast<const Kind*>(slot->getBlock()) != nullptr;
}

template <class Predicate>
SlotList SlotsWhere(const SlotList& slots, Predicate wanted) {
    SlotList found;
    std::ranges::copy_if(slots, std::back_inserter(found), wanted);
    return found;
}

template <class Kind>
SlotList AwakeSlotsHolding(const SlotList& slots) {
    return SlotsWhere(slots,
                      [](const TileSlot* slot) { return !slot->IsSleep() && Holds<Kind>(slot); });
}

}  // namespace

void MapDataManager::addTileSlot(TileSlot& tileSlot) {
    // Checked first because the grid is a fixed array, and writing outside it would be undefined
    // behaviour.
    if (!IsInBoard(tileSlot.col(), tileSlot.row())) {
        throw rt::Error(
            rt::Format("Slot {0}_{1} is off the board", tileSlot.col(), tileSlot.row()));
    }
    _mapTileSlotDictionary[tileSlot.col()][tileSlot.row()] = &tileSlot;
    _mapTileSlot1D.push_back(&tileSlot);
}

SlotList MapDataManager::SlotsAround(Coordi centre, std::span<const Coordi> offsets) const {
    SlotList slots;
    slots.reserve(offsets.size());
    for (const Coordi offset : offsets) {
        // Off the board the lookup gives null, so the list can be shorter than the table: the
        // corner (0,0) has at most two sides, above and right.
        if (TileSlot* slot = getTileSlot(centre.col + offset.col, centre.row + offset.row)) {
            slots.push_back(slot);
        }
    }
    return slots;
}

SlotList MapDataManager::getTileSlot4Dir(const TileSlot& t) const {
    return SlotsAround(t.coordi(), kFourSides);
}

SlotList MapDataManager::getAround8TileSlot(const TileSlot& t) const {
    return SlotsAround(t.coordi(), kEightAround);
}

SlotList MapDataManager::GetAroundSixSlots(int col, int row) {
    // Static, so it goes through the instance and works only after Awake.
    return instance_->SlotsAround({col, row}, col % 2 ? aroundSlotsOddCol : aroundSlotsEvenCol);
}

SlotList& MapDataManager::GetRightUnderClockWiseTile(TileSlot& t, SlotList& result) const {
    return Get2By2TilesByDirection(kRightUnder, t, result);
}

SlotList& MapDataManager::GetLeftUnderClockWiseTile(TileSlot& t, SlotList& result) const {
    return Get2By2TilesByDirection(kLeftUnder, t, result);
}

SlotList& MapDataManager::GetLeftTopClockWiseTile(TileSlot& t, SlotList& result) const {
    return Get2By2TilesByDirection(kLeftTop, t, result);
}

SlotList& MapDataManager::GetRightTopClockWiseTile(TileSlot& t, SlotList& result) const {
    return Get2By2TilesByDirection(kRightTop, t, result);
}

SlotList& MapDataManager::Get2By2TilesByDirection(std::span<const Coordi> coordis, TileSlot& t,
                                                  SlotList& result) const {
    result.assign(1, &t);
    for (const Coordi offset : coordis) {
        CollectionUtil::AddUnique(result, getTileSlot(t.col() + offset.col, t.row() + offset.row));
    }
    return result;
}

// Walks the board instead of sorting, so duplicates in the targets come out once and targets
// outside the CURRENT bounds are dropped. Within them, slots (1,0), (2,1) and (3,0) come out as
// (3,0), (1,0), (2,1).
SlotList MapDataManager::SortByLeftTop(const SlotList& targets) const {
    SlotList sorted;
    for (int row = GameDefine::CURRENT_MIN_ROW; row <= GameDefine::CURRENT_MAX_ROW; ++row) {
        for (int col = GameDefine::CURRENT_MAX_COL; col >= GameDefine::CURRENT_MIN_COL; --col) {
            TileSlot* slot = getTileSlot(col, row);
            if (slot && std::ranges::find(targets, slot) != targets.end()) sorted.push_back(slot);
        }
    }
    return sorted;
}

SlotList MapDataManager::GetObstacleSlots() const {
    return SlotsWhere(_mapTileSlot1D, [](const TileSlot* slot) {
        return Holds<BlockObstacle>(slot) || slot->GetBlockCover();
    });
}

SlotList MapDataManager::GetAllGeneralBlockTiles() const {
    return AwakeSlotsHolding<GeneralBlock>(_mapTileSlot1D);
}

SlotList MapDataManager::GetAllSpecialBlockTiles() const {
    return AwakeSlotsHolding<SpecialBlock>(_mapTileSlot1D);
}

std::array<int, 4> MapDataManager::GetRemainBlockOnLevelResult() const {
    std::array<int, 4> counts{};
    // Counts through the list of awake special blocks, so pipes add nothing; neither does a
    // special block of any other kind.
    for (const TileSlot* slot : GetAllSpecialBlockTiles()) {
        if (Holds<BlockBoomerang>(slot)) {
            ++counts[0];
        } else if (Holds<BlockRocket>(slot)) {
            ++counts[1];
        } else if (Holds<BlockTNT>(slot)) {
            ++counts[2];
        } else if (Holds<BlockUFO>(slot)) {
            ++counts[3];
        }
    }
    return counts;
}

bool MapDataManager::IsSplashTile(const TileSlot* slot) const {
    if (!slot) {
        rt::Log("asdgsgads");
        return false;
    }
    return IngameDataStorage::Instance()->IsSpashMode() && slot->IsSplashTile() &&
           !Holds<BlockObstacle>(slot);
}

bool MapDataManager::Is_random_special_block_code(std::string_view code) const {
    return LevelCodes::IsRandomSpecial(code);
}

bool MapDataManager::IsGeneralBlockCode(std::string_view code) {
    return LevelCodes::IsColour(code);
}

bool MapDataManager::CanMatchingBlock(const Block* block) {
    if (!block || !block->GetSpecData().ISMatchingBlock) return false;
    // A cover has a kind record of its own and can veto: a matchable block under a cover that
    // cannot match gives false.
    const BlockCover* cover = block->GetBlockCover();
    return !cover || cover->GetSpecData().ISMatchingBlock;
}

Block* MapDataManager::GetBlockFromTile(const TileSlot* tile) {
    return TileSlot::GetBlockFromTile(tile);
}

void MapDataManager::AllSlotLock() {
    // No state is tested here, so pipes and holes get the call as well.
    for (TileSlot* slot : _mapTileSlot1D) slot->Lock();
}

void MapDataManager::AllSlotUnLock() {
    for (TileSlot* slot : _mapTileSlot1D) slot->UnLock();
}

}  // namespace lark
