/*
 * Flood-fills the special blocks connected to a selected slot, tests whether their codes combine,
 * then slides them together and destroys them. execute sets the selection and resets both lists,
 * so it must run before each MakeMixBlock, which appends to them. The blocks are destroyed only
 * when the tween completes, after MakeMixBlock has returned.
 */
#include "board/matching/SpecialBlockTrigger.h"

#include <algorithm>

#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/SpecialBlock.h"
#include "board/setup/BlockBoard.h"
#include "framework/events/ObserverData.h"
#include "runtime/tween/Tween.h"

namespace lark {
namespace {

constexpr float kMergeSeconds = 0.2f;

}  // namespace

void SpecialBlockTrigger::execute(const ObserverData& data) {
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing;
    // MakeMixBlock then returns false.
    TileSlot* const* slot = std::any_cast<TileSlot*>(&data.getParams(0));
    selectSlot_ = slot ? *slot : nullptr;
    collectSpSlots_.clear();
    checkedSlots_ = {selectSlot_};
}

bool SpecialBlockTrigger::MakeMixBlock(TileSlot*) {
    if (!selectSlot_) return false;
    CollectTheSpecialSlots(*selectSlot_);
    if (CombinationCode().empty()) return false;
    MergeMoveSpecialBlocks();
    return true;
}

void SpecialBlockTrigger::CollectTheSpecialSlots(TileSlot& slot) {
    collectSpSlots_.push_back(&slot);
    for (TileSlot* neighbour : MapDataManager::GetAroundSixSlots(slot.col(), slot.row())) {
        if (std::ranges::count(checkedSlots_, neighbour) > 0) continue;
        // Marked before the test, so a slot that borders several collected ones is looked at once
        // and the recursion ends.
        checkedSlots_.push_back(neighbour);
        if (dynamic_cast<SpecialBlock*>(neighbour->getBlock())) CollectTheSpecialSlots(*neighbour);
    }
}

std::string_view SpecialBlockTrigger::CombinationCode() const {
    const auto count = [this](std::string_view code) {
        return std::ranges::count(collectSpSlots_, code, &TileSlot::code);
    };
    const auto rockets = count(GameDefine::ROCKET);
    const auto tnts = count(GameDefine::TNT);
    std::ptrdiff_t ufos = 0;
    for (const char* code : GameDefine::UFO_CODES) ufos += count(code);

    // The first match wins: one UFO, two TNTs and three rockets give UFO_TNT, not TNTX2 or
    // RocketX2.
    if (ufos >= 2) return GameDefine::UFOX2;
    if (ufos > 0 && tnts > 0) return GameDefine::UFO_TNT;
    if (ufos > 0 && rockets > 0) return GameDefine::UFO_Rocket;
    if (tnts >= 2) return GameDefine::TNTX2;
    if (tnts > 0 && rockets > 0) return GameDefine::TNT_Rocket;
    if (rockets >= 2) return GameDefine::RocketX2;
    return {};
}

void SpecialBlockTrigger::MergeMoveSpecialBlocks() {
    const rt::Sequence merge(this);
    for (const TileSlot* slot : collectSpSlots_) {
        if (slot->IsEmpty()) continue;
        rt::GameObject& block = slot->getBlock()->gameObject();
        block.SetParentInPlace(&BlockBoard::Instance()->gameObject());
        merge.Insert(0,
                     rt::tween::Move(block, selectSlot_->gameObject().position(), kMergeSeconds));
    }
    // The list is copied because execute may clear the member before the tween ends.
    merge.OnComplete([slots = collectSpSlots_] {
        for (TileSlot* slot : slots) {
            slot->RemoveAdjacencySpecialBlockEffect();
            slot->DestroyBlock();
        }
    });
}

}  // namespace lark
