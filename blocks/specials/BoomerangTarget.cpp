/*
 * Chooses the slot a boomerang flies to. GetTargetBYOrderOfpriority builds a Search for one call
 * and asks the picker of the current game mode; when that finds nothing, or no such mode is on,
 * Default works down a list from goal pieces to any occupied slot. Ties are settled at random.
 * Marks on blocks and slots keep boomerangs apart, and the caller has to mark the chosen block
 * before the next search.
 */
#include "blocks/specials/BoomerangTarget.h"

#include <functional>
#include <vector>

#include "blocks/BlockFlamingo.h"
#include "blocks/BlockObstacle.h"
#include "blocks/GeneralBlock.h"
#include "blocks/specials/BlockMix.h"
#include "blocks/tiles/HideTiles.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/Tile.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "data/tables/BlockSpec.h"
#include "framework/util/CollectionUtil.h"
#include "runtime/core/Random.h"

namespace lark {
namespace {

using Filter = std::function<bool(const TileSlot&)>;

TileSlot* PickRandom(const SlotList& candidates) {
    // Null for an empty list lets the callers fall through to their next choice.
    if (candidates.empty()) return nullptr;
    return candidates[rt::Random().Range(0, static_cast<int>(candidates.size()))];
}

bool IsTargeted(const TileSlot& slot) {
    const Block* block = slot.getBlock();
    return block && block->WasBooTargeted();
}

bool CanTargetTile(const TileSlot& slot) {
    const Tile* tile = slot.GetConnectedTile();
    // A slot without a tile has nothing to object, so it passes.
    return !tile || tile->CanBoomerangTarget();
}

// Lives for a single search. With a null own slot no slot is left out on that ground.
struct Search {
    const TileSlot* own;
    Coordi launch;
    const MapDataManager& map = *MapDataManager::Instance();
    const IngameDataStorage& level = *IngameDataStorage::Instance();

    // Not the own slot, the block not targeted, the slot not marked.
    bool IsFree(const TileSlot& slot) const {
        // Two marks are checked because one sits on the block and moves with it, while the other
        // stays with the slot.
        return &slot != own && !IsTargeted(slot) && !slot.isAlreadyBoomerangTarget;
    }

    SlotList Collect(const SlotList& slots, const Filter& keep) const {
        SlotList found;
        for (TileSlot* slot : slots) {
            if (keep(*slot)) found.push_back(slot);
        }
        return found;
    }

    // Takes the list by value, so shuffling does not disturb the caller's order. The first match
    // in shuffled order is a random pick.
    TileSlot* FirstShuffled(SlotList slots, const Filter& keep) const {
        CollectionUtil::Shuffle(slots);
        for (TileSlot* slot : slots) {
            if (keep(*slot)) return slot;
        }
        return nullptr;
    }

    TileSlot* Splash() const {
        // Only a boomerang that starts on splash can spread it; from any other cell the choice
        // falls to Default.
        if (!map.IsSplashTile(map.getTileSlot(launch.col, launch.row))) return nullptr;
        TileSlot* target = PickRandom(Collect(map.GetAllSlots(), [this](const TileSlot& slot) {
            return &slot != own && !map.IsSplashTile(&slot) && slot.IsOpen() &&
                   !slot.isAlreadyBoomerangTarget && CanTargetTile(slot) &&
                   !dynamic_cast<const BlockMix*>(slot.getBlock());
        }));
        // An open slot may hold no block to carry a mark, so the slot itself is marked here.
        if (target) target->isAlreadyBoomerangTarget = true;
        return target;
    }

    // Aims at what lies in the path of a flamingo piece: pieces are tried in random order, and for
    // each the nearest fitting block at a lower row is taken. A piece at row 5 looks at rows 4, 3
    // and so on down to CURRENT_MIN_ROW.
    TileSlot* BringDown() const {
        std::vector<const Block*> pieces;
        for (const TileSlot* slot : map.GetAllSlots()) {
            if (dynamic_cast<const BlockFlamingo*>(slot->getBlock()))
                pieces.push_back(slot->getBlock());
        }
        CollectionUtil::Shuffle(pieces);
        for (const Block* piece : pieces) {
            for (int row = piece->row - 1; row >= GameDefine::CURRENT_MIN_ROW; --row) {
                TileSlot* slot = map.getTileSlot(piece->col, row);
                // A gap or an unfit slot is passed over and does not end the scan of the column.
                if (!slot || slot == own || !CanTargetTile(*slot) || slot->isAlreadyBoomerangTarget)
                    continue;
                const Block* block = slot->getBlock();
                if (block && !block->WasBooTargeted() && block->CanBoomerangTarget()) return slot;
            }
        }
        return nullptr;
    }

    // Covers with one hit point left come first, since one more hit can finish them; the rest are
    // used when there are none.
    TileSlot* TileMode() const {
        SlotList lastHit;
        SlotList others;
        for (TileSlot* slot : map.GetAllSlots()) {
            const auto* cover = dynamic_cast<const TileHideCover*>(slot->GetConnectedTileCover());
            if (!cover || slot == own || IsTargeted(*slot)) continue;
            (cover->hp() == 1 ? lastHit : others).push_back(slot);
        }
        if (TileSlot* target = PickRandom(lastHit)) return target;
        return PickRandom(others);
    }

    // With stillMissing, the goal must also have a count above 0 left to collect. The contains
    // test has to precede at, which throws for an absent key.
    bool IsGoalPiece(const TileSlot& slot, bool stillMissing) const {
        const Block* block = slot.getBlock();
        if (!block || !IsFree(slot)) return false;
        const std::string& goal = block->GetSpecData().goal_code;
        if (!level.goalBlocks.contains(goal)) return false;
        return !stillMissing ||
               (level.collectGoals.contains(goal) && level.collectGoals.at(goal) > 0);
    }

    TileSlot* Collecting() const {
        return PickRandom(Collect(
            map.GetAllSlots(), [this](const TileSlot& slot) { return IsGoalPiece(slot, true); }));
    }

    TileSlot* Goal() const {
        // In order of preference: obstacles, specials, general blocks. The tests form a chain, so
        // a block lands in one group at most, and a goal piece of another type in none.
        SlotList groups[3];
        for (TileSlot* slot : map.GetAllSlots()) {
            if (!IsGoalPiece(*slot, false)) continue;
            const Block* block = slot->getBlock();
            if (dynamic_cast<const BlockObstacle*>(block)) {
                groups[0].push_back(slot);
            } else if (dynamic_cast<const SpecialBlock*>(block)) {
                groups[1].push_back(slot);
            } else if (dynamic_cast<const GeneralBlock*>(block)) {
                groups[2].push_back(slot);
            }
        }
        for (const SlotList& group : groups) {
            if (TileSlot* target = PickRandom(group)) return target;
        }
        return nullptr;
    }

    // Each step is tried only when the one before found nothing. The lists of obstacles and
    // general blocks are checked for marks alone, while specials must also accept a boomerang.
    TileSlot* Default() const {
        const Filter free = [this](const TileSlot& slot) { return IsFree(slot); };
        if (TileSlot* target = Goal()) return target;
        if (TileSlot* target = FirstShuffled(map.GetObstacleSlots(), free)) return target;
        if (TileSlot* target = FirstShuffled(map.GetAllGeneralBlockTiles(), free)) return target;
        if (TileSlot* target =
                FirstShuffled(map.GetAllSpecialBlockTiles(), [this](const TileSlot& slot) {
                    return IsFree(slot) && slot.getBlock() && slot.getBlock()->CanBoomerangTarget();
                })) {
            return target;
        }
        // The last resort ignores the marks, so two boomerangs may meet here.
        return PickRandom(Collect(map.GetAllSlots(), [this](const TileSlot& slot) {
            return &slot != own && !slot.IsSleep() && !slot.IsEmpty();
        }));
    }
};

}  // namespace

TileSlot* GetTargetBYOrderOfpriority(const TileSlot* ownSlot, Coordi launch) {
    const Search search{ownSlot, launch};
    TileSlot* target = nullptr;
    if (search.level.IsSpashMode()) {
        target = search.Splash();
    } else if (search.level.IsBringDownMode()) {
        target = search.BringDown();
    } else if (search.level.IsTileMode()) {
        target = search.TileMode();
    } else if (search.level.IsCollectMode()) {
        target = search.Collecting();
    }
    // A mode without a fitting target is no failure: null here means that Default, too, came up
    // empty.
    return target ? target : search.Default();
}

}  // namespace lark
