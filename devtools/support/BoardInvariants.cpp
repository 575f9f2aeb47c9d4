/*
 * Inspects the board for broken rules and reports each as a line of text. An Inspection serves one
 * call: CheckLinks compares the slots, the blocks and the factory's list with each other,
 * CheckRest adds what need hold only when nothing moves, and both gather their findings through
 * one shared list. BoardWatcher repeats the link check during play and logs only texts it has not
 * logged before.
 */
#include "devtools/support/BoardInvariants.h"

#include <algorithm>

#include "board/flow/DropController.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockCover.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/LevelResultChecker.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"
#include "runtime/core/World.h"

namespace lark::devtools {
namespace {

bool IsLocked(const TileSlot* slot) {
    return slot->currentState == TILE_SLOT_STATE::LOCK;
}

class Inspection {
public:
    std::vector<std::string> faults;

    void CheckLinks() {
        for (const TileSlot* slot : slots_) {
            if (const Block* block = slot->getBlock()) CheckOccupant(*slot, *block);
        }
        // One drop lock or locked slot anywhere excuses all blocks without a slot, since nothing
        // here ties a lock to the block it is for.
        const bool effectUnderWay =
            DropController::Instance()->HasDropLock() || std::ranges::any_of(slots_, IsLocked);
        for (const Block* block : handedOut_) {
            if (const TileSlot* slot = block->getConnectedSlot()) {
                Expect(slot->getBlock() == block, *block, "names a slot that does not hold it");
            } else {
                Expect(effectUnderWay || IsAccountedFor(*block), *block, "is lost");
            }
        }
        // Searches the world and not handedOut_, because a block the factory has taken back is
        // missing from that list.
        for (const Block* block : rt::World::Current().FindAll<Block>()) {
            Expect(IsHandedOut(*block), *block, "shows although it is back in the pool");
        }
    }

    void CheckRest() {
        const DropController& drop = *DropController::Instance();
        if (drop.HasDropLock()) faults.push_back(rt::Format("A drop lock is held"));
        if (drop.HasDiggingBlock()) faults.push_back(rt::Format("A digging block waits"));
        for (const TileSlot* slot : slots_) {
            if (IsLocked(slot))
                faults.push_back(rt::Format("Slot {0} is locked", slot->gameObject().name));
            if (slot->isAlreadyBoomerangTarget) {
                faults.push_back(
                    rt::Format("Slot {0} is a boomerang's target", slot->gameObject().name));
            }
            const Block* block = slot->getBlock();
            if (!block) continue;
            const rt::GameObject& picture = block->gameObject();
            Expect(block->currentDropState() == BLOCK_DROP_STATE::IDLE, *block, "is not at rest");
            Expect(!block->WasBooTargeted(), *block, "is a boomerang's target");
            Expect(picture.activeInHierarchy(), *block, "does not show");
            // Compared with a tolerance, as a block that has moved into place may differ by
            // rounding.
            Expect(rt::NearlyEqual(picture.position(), slot->gameObject().position()), *block,
                   "is not in the middle of its slot");
        }
    }

private:
    void CheckOccupant(const TileSlot& slot, const Block& block) {
        // The pointer and the coordinates must both agree: a block with col 3, row 4 in the slot
        // at 3, 5 is a fault even if it points to that slot.
        Expect(block.getConnectedSlot() == &slot && Coordi{block.col, block.row} == slot.coordi(),
               block, "does not name the slot that holds it");
        Expect(IsHandedOut(block), block, "is in a slot and in the pool");
        Expect(!slot.IsHole(), block, "is in a hole");
        // A sleeping slot may hold a block only if it has a spawner.
        Expect(!slot.IsSleep() || slot.blockSpawner, block, "is in a pipe");
        if (const BlockCover* cover = block.GetBlockCover()) {
            Expect(cover->GetConnectedBlock() == &block, block, "wears another block's cover");
            Expect(IsHandedOut(*cover), block, "wears a cover that is back in the pool");
        }
    }

    // Asked only about blocks that name no slot. A cover passes when the block below names it in
    // return; otherwise it must pass the same tests as other blocks.
    static bool IsAccountedFor(const Block& block) {
        if (const auto* cover = dynamic_cast<const BlockCover*>(&block)) {
            const Block* below = cover->GetConnectedBlock();
            if (below && below->GetBlockCover() == cover) return true;
        }
        const auto& flying = LevelResultChecker::Instance()->collectingEffectObject();
        return block.currentState == BLOCK_STATE::ON_ATTACK ||
               std::ranges::count(flying, &block.gameObject()) > 0;
    }

    // Compares addresses only. Covers are blocks too, so they are looked up in the same list.
    bool IsHandedOut(const Block& block) const {
        return std::ranges::find(handedOut_, &block) != handedOut_.end();
    }

    void Expect(bool holds, const Block& block, const char* fault) {
        if (holds) return;
        faults.push_back(
            rt::Format("Block {0} at {1}_{2} {3}", block.viewCode, block.col, block.row, fault));
    }

    // Bound when the Inspection is made, which is why each check builds a new one.
    const SlotList& slots_ = MapDataManager::Instance()->GetAllSlots();
    const std::vector<Block*>& handedOut_ = BlockFactory::Instance()->activatedBlocks();
};

}  // namespace

std::vector<std::string> BoardFaults() {
    Inspection inspection;
    inspection.CheckLinks();
    return inspection.faults;
}

std::vector<std::string> SettledBoardFaults() {
    Inspection inspection;
    inspection.CheckLinks();
    inspection.CheckRest();
    return inspection.faults;
}

// Each call makes another watcher with its own reported_, so two of them would log the same fault
// twice.
BoardWatcher& BoardWatcher::Install() {
    return rt::GameObject::Create("BoardWatcher").Add<BoardWatcher>();
}

void BoardWatcher::Check() {
    for (const std::string& fault : BoardFaults()) {
        // The whole text is the key: a block lost at 3_4 is logged once, but again if it is later
        // lost at 3_5.
        if (reported_.insert(fault).second) rt::LogError("{0}", fault);
    }
}

}  // namespace lark::devtools
