/*
 * Refills one column of the board from an entry above its top slot. Each drop step asks whether
 * the entry is free, picks a block code, gets the block from the factory and sends it to the
 * lowest free slot it can reach. ConnectSlot has to run before Start, because both the fixed drop
 * list and the drop rates are looked up by the column it sets. The lock state is shared by all
 * spawners, while the failure count and the last block made belong to each one.
 */
#include "board/drop/BlockSpawner.h"

#include <algorithm>
#include <utility>

#include "board/flow/GameManager.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/LevelResultChecker.h"
#include "framework/events/SignalManager.h"
#include "framework/popup/PopupLibrary.h"
#include "framework/popup/PopupManager.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/Random.h"

namespace lark {
namespace {

constexpr float kEntryClearance = 0.9f;
constexpr int kMaxFailuresInARow = 3;

std::vector<BlockCodeAndCount> DropRatesOf(int col) {
    const auto& rates = MapDataManager::Instance()->dicDropRate;
    const auto found = rates.find(col);
    return found == rates.end() ? std::vector<BlockCodeAndCount>() : found->second;
}

}  // namespace

void BlockSpawner::ConnectSlot(TileSlot& slot) {
    _connectedSlot = &slot;
    slot.blockSpawner = this;
    _col = slot.col();
    initPos = slot.gameObject().localPosition;
    SetDefaultDropBlocks();
}

// Appends to the list, so connecting a slot twice would queue the column's fixed drops twice.
void BlockSpawner::SetDefaultDropBlocks() {
    const auto& lists = MapDataManager::Instance()->dicDefaultDropBlocks;
    if (const auto found = lists.find(_col); found != lists.end()) {
        _defaultDropBlocks.insert(_defaultDropBlocks.end(), found->second.begin(),
                                  found->second.end());
    }
}

void BlockSpawner::Start() {
    InitBlockCreationPro();
    AddObserver();
}

void BlockSpawner::OnDestroy() {
    // The listener is bound to this object and must not outlive it.
    SignalManager<int>::RemoveListener(SIGNAL_START_CREATE_FLAMINGO,
                                       {this, &BlockSpawner::OnFlamingoRequested});
}

void BlockSpawner::InitBlockCreationPro() {
    _blockDropPercents = DropRatesOf(_col);
    // The draw takes this total along with the rates, so the two must be changed together.
    _creationPercentageTotal = TotalWeight(_blockDropPercents);
}

void BlockSpawner::AddObserver() {
    if (IngameDataStorage::Instance()->IsBringDownMode()) {
        SignalManager<int>::AddListener(SIGNAL_START_CREATE_FLAMINGO,
                                        {this, &BlockSpawner::OnFlamingoRequested});
    } else {
        SignalManager<int>::RemoveAllListener(SIGNAL_START_CREATE_FLAMINGO);
    }
}

void BlockSpawner::OnFlamingoRequested(int col) {
    if (col == _col) _isOnTimeCreateFlamingo = true;
}

void BlockSpawner::CheckSpawnAndDrop() {
    // A falling block closes the entry. After one that cannot fall the next must follow at once, or
    // the board would count as settled with the column still empty.
    while (CheckSpawnEnable()) {
        Block* block = Spawn();
        if (!block) return;
        Drop(*block);
    }
}

bool BlockSpawner::CheckSpawnEnable() const {
    if (!_connectedSlot || !_connectedSlot->IsEmpty()) return false;
    if (_currentState == BLOCK_SPAWNER_STATE::LOCK || GameManager::ME()->IsLevelFinish)
        return false;
    if (_exceptionCount > kMaxFailuresInARow) return false;
    const Block* last = _droppingBlock.get();
    return !last ||
           rt::Distance(last->gameObject().position(), gameObject().position()) > kEntryClearance;
}

// Looser than the dropper's rule of the same name: a sleeping slot and a slot fed by a spawner
// pass here. It also stops new blocks once the level result is neither DEFAULT nor FINALE.
bool BlockSpawner::IsDropEnableTile(const TileSlot* slot) {
    const CURRENT_LEVEL_RESULT result = LevelResultChecker::currentResult;
    return (result == CURRENT_LEVEL_RESULT::DEFAULT || result == CURRENT_LEVEL_RESULT::FINALE) &&
           slot && slot->IsEmpty() && (slot->IsOpen() || slot->IsSleep());
}

Block* BlockSpawner::Spawn() {
    // Checked before getCode, which uses up a flamingo request or an entry of the fixed list even
    // if no block comes of it.
    if (!IsDropEnableTile(_connectedSlot)) return nullptr;
    const std::string code = getCode();
    if (code.empty() || code == GameDefine::BLOCK_RANDOM) return nullptr;

    Block* block = nullptr;
    try {
        block = &BlockFactory::Instance()->GetBlock(code);
    } catch (const rt::Error&) {
        OnSpawnFailed();
        return nullptr;
    }
    _exceptionCount = 0;
    // The parent comes first, because the local position copied next is measured in it.
    block->gameObject().SetParent(gameObject().parent());
    block->gameObject().localPosition = gameObject().localPosition;
    return block;
}

// The spawner tries again at the next step. When it gives up it does so for good, so the popups
// open once and the rest of the board can still settle.
void BlockSpawner::OnSpawnFailed() {
    // With a limit of 3, the first three failures in a row return quietly and the fourth opens the
    // popups and throws. The count then stays at 4, which CheckSpawnEnable refuses; a success
    // before that sets it back to 0.
    if (++_exceptionCount <= kMaxFailuresInARow) return;
    PopupManager& popups = *PopupManager::Instance();
    popups.ShowPopup(&PopupLibrary::ErrorPopup);
    popups.ShowPopup(&PopupLibrary::IngameQuitPopUp, /*showAfterActiveIsClosed=*/true);
    throw rt::Error("BlockSpawner :: Spawn() : 블럭 생성 실패");
}

void BlockSpawner::Drop(Block& block) {
    const Block* previous = std::exchange(_droppingBlock, BlockRef(block)).get();
    TileSlot& target = FindTargetTile();
    if (block.dropper) {
        // The new block takes over the speed of the one before it. With none before it, the 0
        // leaves the block its own speed.
        block.dropper->SetDrop(target, BLOCK_DROP_DIRECTION::UNDER,
                               previous ? previous->velocity() : 0);
    } else {
        // Nothing would ever move it out of the entry.
        target.connectBlock(block);
        block.gameObject().localPosition = target.gameObject().localPosition;
    }
}

// Walks down from the connected slot, passes over sleeping slots and stops at the first other slot
// that is not free. With the spawner's slot in row 8, rows 7 and 6 free, 5 asleep, 4 free and 3
// taken, the target is row 4. If row 7 is taken, it is the connected slot itself.
TileSlot& BlockSpawner::FindTargetTile() const {
    const MapDataManager& map = *MapDataManager::Instance();
    TileSlot* target = _connectedSlot;
    for (int row = _connectedSlot->row() - 1; row >= 0; --row) {
        TileSlot* slot = map.getTileSlot(_col, row);
        if (slot && slot->IsSleep()) continue;
        if (!IsDropEnableTile(slot)) break;
        target = slot;
    }
    return *target;
}

std::string BlockSpawner::getCode() {
    // Reading the request clears it, so several requests before one spawn give a single flamingo.
    // The fixed list is not advanced.
    if (std::exchange(_isOnTimeCreateFlamingo, false)) return GameDefine::BLOCK_FLAMINGO;

    std::string code;
    if (_defaultDropBlocks.empty()) {
        code = GetBlockCodeByPercent();
    } else {
        code = std::move(_defaultDropBlocks.front());
        _defaultDropBlocks.pop_front();
    }
    return code == GameDefine::BLOCK_RANDOM ? GetBlockCodeByPercent() : code;
}

std::string BlockSpawner::GetBlockCodeByPercent() const {
    if (_blockDropPercents.empty()) return {};
    return DrawByWeight(_blockDropPercents, _creationPercentageTotal);
}

// Fills a separate copy, sorted from the lowest percentage up; GetBlockCodeByPercent does not read
// it.
void BlockSpawner::SetDropRate() {
    _dropRates = DropRatesOf(_col);
    std::ranges::stable_sort(_dropRates, {}, &BlockCodeAndCount::percentage);
    _totalPercent = TotalWeight(_dropRates);
}

void BlockSpawner::ReplaceSpawnBlock(Block& block) const {
    const Block* last = _droppingBlock.get();
    if (!last || last->gameObject().position().y < gameObject().position().y) return;
    block.gameObject().localPosition =
        last->gameObject().localPosition + rt::Vec3{0, GameDefine::TILE_ROW_INTERVAL, 0};
}

std::string BlockSpawner::GetRandomBlockCode() {
    return rt::Format("b{0}", rt::Random().Range(1, 6));
}

}  // namespace lark
