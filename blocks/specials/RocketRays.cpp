/*
 * Casts one rocket ray cell by cell, locking each slot at once and timing its hit, until the board
 * ends or a cushion stops it.
 */
#include "blocks/specials/RocketRays.h"

#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "runtime/time/Timer.h"

namespace lark {
namespace {

TileSlot* SlotAt(Coordi cell) {
    return MapDataManager::Instance()->getTileSlot(cell.col, cell.row);
}

bool SpreadsSplash(const TileSlot* slot) {
    return slot && MapDataManager::Instance()->IsSplashTile(slot);
}

bool IsPreventRocket(const TileSlot& slot) {
    return slot.code() == GameDefine::BLOCK_CUSHION && !slot.GetBlockCover();
}

}  // namespace

void RocketRay::Cast(rt::Object& owner, Coordi splashFrom, bool& splashStarted) const {
    bool spreads = SpreadsSplash(SlotAt(splashFrom));
    splashStarted |= spreads;

    for (int i = 0;; ++i) {
        // The origin itself is not hit: from column 4 with step 1, the first hit is column 5,
        // without delay.
        TileSlot* slot = SlotAt({origin.col + step.col * (i + 1), origin.row + step.row * (i + 1)});
        if (!slot) return;
        slot->Lock();
        const float delay = static_cast<float>(i) * GameDefine::ROCKET_INTERVAL;
        rt::After(&owner, delay, [slot, spreads, lock = lockSeconds, attacker = attacker] {
            slot->LockByTime(lock);
            if (spreads) slot->AddSplashTile();
            slot->OnDamageBy(&attacker);
        });
        // Set after this slot's timer copied the old value, so splash spreads from the next slot
        // on.
        if (!splashStarted && SpreadsSplash(slot)) spreads = splashStarted = true;
        // Tested last, so the stopping slot is still hit; a covered cushion lets the ray pass.
        if (IsPreventRocket(*slot)) return;
    }
}

}  // namespace lark
