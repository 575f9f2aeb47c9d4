/*
 * Groups the slots into clusters with a recursive flood fill and gives all blocks of a cluster the
 * same preview code. One set of visited slots serves the whole pass, so a slot belongs to one
 * cluster only, while the cluster list is emptied for each new start. A second, independent pass
 * compares special blocks with their neighbours and sets or removes the adjacency effect.
 */
#include "board/input/BlockPreviewIconController.h"

#include <algorithm>

#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "board/pieces/SpecialBlock.h"
#include "framework/util/CollectionUtil.h"

namespace lark {
namespace {

bool HoldsSpecial(const TileSlot* slot) {
    return slot && dynamic_cast<const SpecialBlock*>(slot->getBlock());
}

}  // namespace

void BlockPreviewIconController::Check() {
    CheckSpecialBlockPreview();
    CheckSpecialBlockAdjacency();
}

std::string BlockPreviewIconController::PreviewCode(std::size_t size, const std::string& code) {
    if (size >= 5 && size <= 6) return "R";
    // The colour is the second character of the code: ten slots of code "xy" give "uy", and four
    // slots give "0".
    if (size >= 7 && size <= 9) return "T";
    // A code too short to name a colour has no UFO to preview.
    if (size > 9) return code.size() >= 2 ? std::string("u") + code[1] : "0";
    return "0";
}

// Slots are told apart by identity, which names them as uniquely as their object names do.
void BlockPreviewIconController::CheckSpecialBlockPreview() {
    _checkedSlots.clear();
    for (TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
        if (_checkedSlots.contains(slot) || slot->code() == "0" || slot->code().empty()) continue;
        _checkedSlots.insert(slot);
        _clusteringSlots.clear();
        checkTheSlot(*slot);
        // The front is the slot the fill started from. Clusters too small for a special are told
        // "0" as well.
        ChangeToPreviewBlock(
            PreviewCode(_clusteringSlots.size(), _clusteringSlots.front()->code()));
    }
}

void BlockPreviewIconController::checkTheSlot(TileSlot& slot) {
    _clusteringSlots.push_back(&slot);
    // Marked before the recursion; otherwise two neighbours of one code would call each other
    // without end.
    _checkedSlots.insert(&slot);
    for (TileSlot* next : MapDataManager::GetAroundSixSlots(slot.col(), slot.row())) {
        if (!_checkedSlots.contains(next) && next->code() == slot.code()) checkTheSlot(*next);
    }
}

void BlockPreviewIconController::ChangeToPreviewBlock(const std::string& code) {
    for (TileSlot* slot : _clusteringSlots) {
        if (Block* block = slot->getBlock()) block->ChangePreviewIcon(code);
    }
}

void BlockPreviewIconController::CheckSpecialBlockAdjacency() {
    const SlotList& slots = MapDataManager::Instance()->GetAllSlots();
    for (TileSlot* slot : slots) {
        if (!HoldsSpecial(slot)) continue;
        for (TileSlot* next : MapDataManager::GetAroundSixSlots(slot->col(), slot->row())) {
            if (HoldsSpecial(next) &&
                std::ranges::find(_checkedSpecialBlocks, next) == _checkedSpecialBlocks.end()) {
                // Marks the neighbour and not the slot itself: of two touching specials, each is
                // marked when the loop reaches the other. The search above keeps one with several
                // special neighbours from getting the effect twice.
                _checkedSpecialBlocks.push_back(next);
                next->AddAdjacencySpecialBlockEffect();
            }
        }
    }
    for (TileSlot* slot : slots) {
        if (std::ranges::find(_checkedSpecialBlocks, slot) == _checkedSpecialBlocks.end()) {
            slot->RemoveAdjacencySpecialBlockEffect();
        }
    }
    // Slots left in the list would be skipped by both loops of the next run, so their effect could
    // neither be added nor removed.
    _checkedSpecialBlocks.clear();
}

}  // namespace lark
