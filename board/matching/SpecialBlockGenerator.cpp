/*
 * In bring-down mode, listens for flamingo requests and remembers one for its own column; in other
 * modes, clears the signal's listeners.
 */
#include "board/matching/SpecialBlockGenerator.h"

#include "board/model/IngameDataStorage.h"
#include "framework/events/SignalManager.h"

namespace lark {

void SpecialBlockGenerator::Start() {
    InitBlockCreationPro();
    if (!IngameDataStorage::Instance()->IsBringDownMode()) {
        SignalManager<int>::RemoveAllListener(SIGNAL_START_CREATE_FLAMINGO);
        return;
    }
    // `|=` keeps an earlier request when a later one names another column.
    SignalManager<int>::AddListener(
        SIGNAL_START_CREATE_FLAMINGO,
        {this, [this](int col) { isOnTimeCreateFlamingo_ |= col == _col; }});
}

}  // namespace lark
