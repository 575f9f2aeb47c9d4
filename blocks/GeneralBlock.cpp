/*
 * Breaks the plain block after a match, a hit or an item. A cover is asked first and may take the
 * blow. Otherwise the block scores, counts towards its goal and leaves its slot, with or without
 * the break effect. A hit by a special block also blows wind on neighbouring slots, which must
 * happen while the block still has its place.
 */
#include "blocks/GeneralBlock.h"

#include <algorithm>

#include "blocks/effects/EffectFactory.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/ScoreController.h"
#include "data/DefineValues.h"
#include "runtime/audio/Audio.h"

namespace lark {
namespace {

constexpr float kBreakLockSeconds = 0.1f;

// With the rocket's code, block "b3" gets the picture "Rocket_b3". An unknown or empty code gives
// no prefix, hence plain "b3".
const char* PreviewPrefix(std::string_view targetCode) {
    if (targetCode == GameDefine::ROCKET) return "Rocket_";
    if (targetCode == GameDefine::TNT) return "TNT_";
    return std::ranges::count(GameDefine::UFO_CODES, targetCode) > 0 ? "UFO_" : "";
}

}  // namespace

void GeneralBlock::OnMatching(bool useEffect) {
    if (CheckBlockCoverOnMatching()) return;
    // Out of IDLE, the block ignores further calls of OnDamageBy while it breaks.
    currentState = BLOCK_STATE::ON_DAMAGE;
    if (useEffect) {
        PlayBreakEffect();
    } else {
        JuseBreakNoEffect();
    }
}

void GeneralBlock::OnDamageBy(const Attacker* attacker) {
    if (!_connectedSlot || currentState != BLOCK_STATE::IDLE) return;
    if (attacker && attacker->IsBoomerang()) SetWasBooTargeted(false);
    if (CheckBlockCoverOnDamage(attacker)) return;

    Block::OnDamageBy(attacker);
    if (attacker && attacker->IsSpecial()) {
        ScoreController::Instance()->AddComboScore(GameDefine::MATCHING_SCORE);
        // Has to run before PlayBreakEffect, which takes the block out of the slot whose
        // neighbours are looked up here.
        OnAttackWindPress(*attacker);
    }
    PlayBreakEffect();
}

void GeneralBlock::OnDamageByItem(HardItemController* /*controller*/) {
    if (CheckBlockCoverOnDamage(nullptr)) return;
    ScoreController::Instance()->AddEachScore(GameDefine::MATCHING_SCORE);
    PlayBreakEffect();
}

void GeneralBlock::OnDestroyBySpecialBlock() {
    BlockFactory::Instance()->ReturnBlock(*this);
}

void GeneralBlock::PlayBreakEffect() {
    TileSlot* slot = _connectedSlot;
    if (!slot) return;

    CheckGoalBlock();
    ChangeDropState(BLOCK_DROP_STATE::IDLE);
    rt::Audio::Current().Play(DefineValues::SFX_MATCH);
    rt::GameObject& object = gameObject();
    object.SetActive(false);
    // The trigger must be one that the effect's template knows, "BlockCush_b1" to "BlockCush_b7".
    // Parent and local position are the block's own, so the burst appears exactly where it stood.
    EffectFactory::Instance()->PlayEffect("FX_BlockCush", "BlockCush_" + Matching_Code(),
                                          *object.parent(), object.localPosition);
    // Locked first, so the slot is never empty and unlocked in between.
    slot->LockByTime(kBreakLockSeconds);
    slot->DestroyBlock();
}

void GeneralBlock::JuseBreakNoEffect() {
    if (!_connectedSlot) return;
    CheckGoalBlock();
    ChangeDropState(BLOCK_DROP_STATE::IDLE);
    _connectedSlot->DestroyBlock();
}

void GeneralBlock::CheckGoalBlock() {
    if (!IngameDataStorage::Instance()->IsGoalBlock(code())) return;
    ScoreController::Instance()->AddEachScore(GameDefine::GENERAL_BLOCK_GOAL_SCORE);
    CollectGoal(false);
    MoveToGoalIcon();
}

void GeneralBlock::OnAttackWindPress(const Attacker& attacker) {
    if (attacker.IsRocket()) {
        OnAttackWindPressByRocket(attacker, attacker.direction);
    } else {
        OnAttackWindPressByOtherSpecialBlock(attacker);
    }
}

void GeneralBlock::OnAttackWindPressByRocket(const Attacker& rocket,
                                             BLOCK_ROCKET_DIRECTION direction) {
    const MapDataManager& map = *MapDataManager::Instance();
    // For a rocket along the row, a block in column 4, row 5 blows on rows 6 and 4 of its column.
    // For the other direction it blows on columns 3 and 5 of its row.
    const bool alongRow = direction == BLOCK_ROCKET_DIRECTION::ROW;
    TileSlot* first = alongRow ? map.getTileSlot(col, row + 1) : map.getTileSlot(col - 1, row);
    TileSlot* second = alongRow ? map.getTileSlot(col, row - 1) : map.getTileSlot(col + 1, row);
    OnAttackTileOnWindPress(first, rocket);
    OnAttackTileOnWindPress(second, rocket);
}

void GeneralBlock::OnAttackWindPressByOtherSpecialBlock(const Attacker& attacker) {
    if (!_connectedSlot) return;
    for (TileSlot* slot : MapDataManager::Instance()->getTileSlot4Dir(*_connectedSlot)) {
        OnAttackTileOnWindPress(slot, attacker);
    }
}

void GeneralBlock::OnAttackTileOnWindPress(TileSlot* slot, const Attacker& attacker) {
    if (Block* block = TileSlot::GetBlockFromTile(slot)) block->OnDamageByWindPress(attacker);
}

void GeneralBlock::ChangePreviewIcon(std::string_view targetCode) {
    std::string name = PreviewPrefix(targetCode) + code();
    // Asking for the same preview again costs only the comparison.
    if (name == lastPreviewIconName_) return;
    SetIcon(name);
    lastPreviewIconName_ = std::move(name);
}

void GeneralBlock::OnReturnToPool() {
    Block::OnReturnToPool();
    // A reused block must set its icon afresh, even when the name equals the last one of its
    // former life.
    lastPreviewIconName_.clear();
}

}  // namespace lark
