/*
 * Plays the hammer's sound and passes one item hit to the selected cell, with no lock or splash.
 */
#include "level_ui/items/HardItemHammerController.h"

#include "board/model/TileSlot.h"
#include "data/DefineValues.h"
#include "runtime/audio/Audio.h"

namespace lark {

void HardItemHammerController::Attack() {
    rt::Audio::Current().Play(DefineValues::SFX_ITEM_HAMMER);
    _selectedSlot->OnDamgeByItem(this);
}

}  // namespace lark
