/*
 * Runs a rocket along the line that its subclass supplies through LineCell. PlayRunEffect plays
 * the sound, shows the effect and sets the times for its end and for the attack; Attack then
 * schedules one delayed hit for each cell.
 */
#include "level_ui/items/HardItemRocketController.h"

#include "board/model/IngameDataStorage.h"
#include "board/model/TileSlot.h"
#include "data/GameDefine.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/GameObject.h"
#include "runtime/time/Timer.h"

namespace lark {
namespace {

constexpr int kLineLength = GameDefine::MAX_COL;

}  // namespace

void HardItemRocketController::PlayRunEffect() {
    rt::Audio::Current().Play(RunSound());
    // EffectPosition is built from the slots' local positions, so the effect has to hang under
    // their parent.
    if (rt::GameObject* board = _selectedSlot->gameObject().parent()) {
        ShowEffect(*board, EffectPosition());
    }
    rt::After(this, kRunSeconds, [this] { EndEffect(); });
    AttackAfter(attack_start_time);
}

void HardItemRocketController::Attack() {
    const bool splash = IngameDataStorage::Instance()->IsSpashMode();
    int spreadFrom = -1;  // The first cell past the first splash cell, as k.
    // The whole line is searched before any hit is scheduled. A first splash cell at k = 3 gives
    // 4, so cells 4 to 8 get splash tiles; at k = 8 it gives 9 and no cell does. Without one it
    // stays -1.
    if (splash) {
        for (int k = 0; k < kLineLength; ++k) {
            const TileSlot* cell = LineCell(k);
            if (cell && cell->IsSplashTile()) {
                spreadFrom = k + 1;
                break;
            }
        }
    }
    for (int k = 0; k < kLineLength; ++k) {
        TileSlot* cell = LineCell(k);
        if (!cell) continue;
        // A gap in the board still takes up its turn: cell 5 is hit at 0.5 s even when cell 4 is
        // missing.
        const float delay = static_cast<float>(k) * kHitInterval;
        if (!splash && LocksAtOnce()) {
            // The cell is locked now, so its later hit is given a lock time of 0. In the other
            // branch the time is handed to HitLater instead.
            cell->LockByTime(GameDefine::ROCKET_LOCK_TIME);
            HitLater(*cell, delay, 0, false);
        } else {
            HitLater(*cell, delay, GameDefine::ROCKET_LOCK_TIME,
                     spreadFrom >= 0 && k >= spreadFrom);
        }
    }
}

}  // namespace lark
