#pragma once

#include "lobby/episode/UIEpisodeSlotItem.h"
#include "runtime/core/Math.h"
#include "tests/lobby/LobbyTest.h"

namespace lark {
class UIEpisodeDataContainer;
}

namespace lark::test {

// The lobby with its Home, driven by the pointer.
class EpisodeScreenTest : public LobbyTest {
protected:
    static UIEpisodeDataContainer& Screen();
    static UIEpisodeSlotItem& Slot(int slotIdx);
    static EnumEpisodeSlotState StateOf(int slotIdx);
    static int Stored(int slotIdx);

    // Closes the entry popups and opens Home, past the prologue. Unless `playLobbyTutorial`, the
    // first-slot tutorial is taken off the to-do list first.
    void OpenHome();
    // Taps through the cut-scene on screen, if any, to its end.
    void PlayThroughCutscenes();
    void TapSlot(int slotIdx);
    void TapItem(int item);
    // Drags the slot's icon to a point of the screen and lets go.
    void DragTo(int slotIdx, rt::Vec2 to);
    void DropOnArea(int slotIdx);
    // Tap, drop, the item and confirm.
    void Buy(int slotIdx, int item);

    bool glowedOnArrival = false;
    bool playLobbyTutorial = false;
};

}  // namespace lark::test
