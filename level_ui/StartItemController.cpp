/*
 * Swaps random plain blocks for the chosen start boosters, then starts the drop and announces
 * completion. Run first gathers the free cells and the boosters; Place then uses up one cell for
 * each booster. Both paths through Run end in Complete, delayed only if something was placed.
 */
#include "level_ui/StartItemController.h"

#include <algorithm>

#include "blocks/GeneralBlock.h"
#include "blocks/specials/BlockRocket.h"
#include "board/flow/DropController.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "board/pieces/SpecialBlock.h"
#include "data/DataManager.h"
#include "data/GameDefine.h"
#include "framework/events/ObserverData.h"
#include "runtime/core/Random.h"
#include "runtime/time/Timer.h"

namespace lark {
namespace {

const char* CodeOf(BOOSTER_IID iid) {
    switch (iid) {
        case BOOSTER_IID::ROCKET:
            return GameDefine::ROCKET;
        case BOOSTER_IID::TNT:
            return GameDefine::TNT;
        case BOOSTER_IID::WILD:
            return GameDefine::UFO;
    }
    return GameDefine::ROCKET;
}

}  // namespace

void StartItemController::Run() {
    SaveTargetSlots();
    SortBoosters();
    bool placedAny = false;
    // Loops over a copy because the body erases from allBoosters_. A booster that finds no cell
    // stays in that list and is not taken from the stock.
    for (const START_BOOSTER_DATA booster : std::vector(allBoosters_)) {
        if (!Place(booster)) continue;
        placedAny = true;
        if (DataManager::HasUserInfo()) {
            DataManager::MyInfo().UpdateItemCount(static_cast<int>(booster.iid), -1);
        }
        std::erase_if(allBoosters_,
                      [&](const START_BOOSTER_DATA& b) { return b.iid == booster.iid; });
    }
    // One save covers all the boosters placed, after the last count has changed.
    if (placedAny && DataManager::HasUserInfo()) DataManager::UserInfo().SaveDataToTextFile();
    if (placedAny) {
        rt::After(this, kCompleteDelay, [this] { Complete(); });
    } else {
        Complete();
    }
}

void StartItemController::SaveTargetSlots() {
    _targetSlots.clear();
    for (TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
        const Block* block = slot->getBlock();
        // A cell without a block fails too, since dynamic_cast of null gives null; the cover is
        // asked for only after that test.
        if (dynamic_cast<const GeneralBlock*>(block) && !block->GetBlockCover()) {
            _targetSlots.push_back(slot);
        }
    }
}

void StartItemController::SortBoosters() {
    allBoosters_.clear();
    const GlobalDataStorage::Boosters& chosen = GlobalDataStorage::Instance()->NormalBoosters();
    // When cells run short the earlier kinds win: with two free cells and all three chosen, the
    // ROCKET is left over.
    for (const BOOSTER_IID iid : {BOOSTER_IID::WILD, BOOSTER_IID::TNT, BOOSTER_IID::ROCKET}) {
        if (const auto found = chosen.find(iid); found != chosen.end()) {
            allBoosters_.push_back(found->second);
        }
    }
}

bool StartItemController::Place(const START_BOOSTER_DATA& booster) {
    if (_targetSlots.empty()) return false;
    const int index = rt::Random().Range(0, static_cast<int>(_targetSlots.size()));
    TileSlot& target = *_targetSlots[static_cast<std::size_t>(index)];
    // Taking the cell out keeps a later booster from replacing this special.
    _targetSlots.erase(_targetSlots.begin() + index);

    // Read before ChangeBlock, while the cell still holds the plain block whose colour the special
    // takes over.
    const std::string colour = target.Matching_code();
    // The cast to a reference throws std::bad_cast if the factory's block is not a SpecialBlock.
    auto& special =
        dynamic_cast<SpecialBlock&>(BlockFactory::Instance()->GetBlock(CodeOf(booster.iid)));
    if (auto* rocket = dynamic_cast<BlockRocket*>(&special)) {
        const int direction = rt::Random().Range(0, 2);
        rocket->SetDirection(direction == 0 ? BLOCK_ROCKET_DIRECTION::COL
                                            : BLOCK_ROCKET_DIRECTION::ROW);
    }
    special.SetMatchingCode(colour);  // A rocket's icon follows its direction and colour.
    // Hidden until its place effect has played, as a special made by a match.
    special.gameObject().SetActive(false);
    target.ChangeBlock(special);
    special.PlaceOnBoard();
    return true;
}

void StartItemController::Complete() {
    // Runs even when nothing was placed, so the drop and the event follow in every case.
    GlobalDataStorage::Instance()->AllClearBooster();
    DropController::Instance()->execute({});
    DispatchEvent(START_ITEM_COMPLETE);
}

}  // namespace lark
