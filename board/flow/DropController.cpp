#include "board/flow/DropController.h"

#include <algorithm>
#include <array>

#include "board/drop/BlockDropper.h"
#include "board/drop/BlockSpawner.h"
#include "board/flow/GameManager.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/SpecialBlock.h"
#include "board/result/LevelResultChecker.h"
#include "framework/events/ObserverData.h"
#include "framework/util/CollectionUtil.h"

namespace lark {

void DropController::LevelStart() {
    mapDataManager_ = MapDataManager::Instance();
    isInit_ = true;
}

void DropController::LevelFinish() {
    isInit_ = false;
}

void DropController::execute(const ObserverData&) {
    isCheckEnable_ = true;
}

void DropController::AddDropLockObject(const rt::Object* holder) {
    ++dicDropLockedObjects_[holder->id()];
}

void DropController::RemoveDropLockObject(const rt::Object* holder) {
    const auto lock = dicDropLockedObjects_.find(holder->id());
    if (lock != dicDropLockedObjects_.end() && --lock->second <= 0) {
        dicDropLockedObjects_.erase(lock);
    }
}

void DropController::AddDiggingTNT(IDiggingBlock* block) {
    CollectionUtil::AddUnique(diggingTNTS_, block);
}

void DropController::RemoveDiggingTNT(IDiggingBlock* block) {
    std::erase(diggingTNTS_, block);
}

void DropController::AddPlaceReadySpecialBlock(SpecialBlock* block) {
    standbySpecialBlocks_.push_back(block);
    block->PlayPlaceReadyEffect();
}

rt::Routine DropController::CoCheckDropComplete() {
    co_await rt::WaitFixedStep();
    CheckDropComplete();
}

// The order of the passes, and of the slots within each, decides which block gets a free slot.
void DropController::FixedUpdate() {
    if (!isInit_ || !isCheckEnable_) return;
    // Most steps of a fall have every slot taken already, and only pictures on their way: then no
    // fall or spawn can start, and the two passes that start them would change nothing.
    if (CanStartAFall()) {
        StartStraightFalls();
        StartDiagonalFalls();
    }
    MoveBlocks();
    CheckDropComplete();
}

// True when a spawner has an empty slot, or a free slot has a block above it: straight above,
// through pipes, or one column aside. A free slot that no block can reach, such as one above the
// board's shape, starts nothing.
bool DropController::CanStartAFall() const {
    const MapDataManager& map = *mapDataManager_;
    const auto holdsBlock = [&](int col, int row) {
        const TileSlot* slot = map.getTileSlot(col, row);
        return slot && slot->getBlock();
    };
    const auto blockComesDown = [&](const TileSlot& gap) {
        for (int row = gap.row() + 1;; ++row) {
            const TileSlot* slot = map.getTileSlot(gap.col(), row);
            if (!slot) return false;
            if (slot->getBlock()) return true;
            if (!slot->IsSleep()) return false;
        }
    };
    return std::ranges::any_of(map.GetAllSlots(), [&](const TileSlot* slot) {
        if (!slot->IsEmpty()) return false;
        if (slot->blockSpawner) return true;
        return BlockDropper::IsDropEnableTile(slot) &&
               (blockComesDown(*slot) || holdsBlock(slot->col() - 1, slot->row() + 1) ||
                holdsBlock(slot->col() + 1, slot->row() + 1));
    });
}

// A block falls straight only within its own column, and only into a free slot below it: a block
// with none below it is passed by. A fall frees only the slot it leaves, above the one it fell
// into, and a spawner fills its own slot, so no block gains a free slot below it meanwhile.
void DropController::StartStraightFalls() {
    const SlotList& slots = mapDataManager_->GetAllSlots();
    std::array<int, GameDefine::MAX_COL> lowestRoom;  // By column; MAX_ROW for none.
    lowestRoom.fill(GameDefine::MAX_ROW);
    for (const TileSlot* slot : slots) {
        if (BlockDropper::IsDropEnableTile(slot)) {
            lowestRoom[slot->col()] = std::min(lowestRoom[slot->col()], slot->row());
        }
    }
    for (const TileSlot* slot : slots) {
        if (Block* block = slot->getBlock()) {
            const TileSlot* own = block->getConnectedSlot();
            if (own && lowestRoom[own->col()] < own->row()) block->CheckBasicDirectionDropUpdate();
        }
        if (slot->blockSpawner) slot->blockSpawner->SpawnUpdate();
    }
}

// A slide goes one row down and one column aside into a free slot: a block with neither of those
// free is passed by. A slide fills a free slot and frees the one it leaves, which is counted as
// free from then on.
void DropController::StartDiagonalFalls() {
    const MapDataManager& map = *mapDataManager_;
    // By column and row, with a column of margin on each side.
    std::array<std::array<bool, GameDefine::MAX_ROW>, GameDefine::MAX_COL + 2> room{};
    for (const TileSlot* slot : map.GetAllSlots()) {
        if (BlockDropper::IsDropEnableTile(slot)) room[slot->col() + 1][slot->row()] = true;
    }
    for (int row = GameDefine::CURRENT_MAX_ROW; row >= 0; --row) {
        for (int col = 0; col <= GameDefine::CURRENT_MAX_COL; ++col) {
            Block* block = map.getTileSlot(col, row)->getBlock();
            const TileSlot* own = block ? block->getConnectedSlot() : nullptr;
            if (!own || own->row() == 0) continue;  // No fall can start.
            const int x = own->col() + 1;
            const int below = own->row() - 1;
            if (!room[x - 1][below] && !room[x + 1][below]) continue;
            block->CheckDiaDiretionDropOnUpdate();
            room[x][own->row()] = true;
        }
    }
}

void DropController::MoveBlocks() {
    for (const TileSlot* slot : mapDataManager_->GetAllSlots()) {
        Block* block = slot->getBlock();
        // A block at rest has nothing to move.
        if (block && block->currentDropState() != BLOCK_DROP_STATE::IDLE) block->OnDropUpdate();
    }
}

void DropController::CheckDropComplete() {
    if (LevelResultChecker::level_finish || !isCheckEnable_ || !IsSettled()) return;
    if (!diggingTNTS_.empty()) {
        BoomDiggingBlocks();
    } else if (!HasDropLock()) {
        isCheckEnable_ = false;
        GameManager::Instance()->executeLogic(LOGIC_SEQUENCE::SHUFFLE, {}, true);
    }
}

bool DropController::IsSettled() const {
    return std::ranges::none_of(mapDataManager_->GetAllSlots(), [](const TileSlot* slot) {
        const Block* block = slot->getBlock();
        return slot->currentState == TILE_SLOT_STATE::LOCK ||
               (block && block->currentDropState() != BLOCK_DROP_STATE::IDLE);
    });
}

// A blast may take a waiting block off the list, or put a new one on it for the next round.
void DropController::BoomDiggingBlocks() {
    for (IDiggingBlock* block : std::vector(diggingTNTS_)) {
        if (std::erase(diggingTNTS_, block) > 0) block->BoomDigging();
    }
}

}  // namespace lark
