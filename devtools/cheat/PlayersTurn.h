#pragma once

#include <string_view>

namespace lark {
class TileSlot;
}

namespace lark::devtools {

// The player's turn in a running level: the turn is over, input waits in DEFAULT, the level is
// PLAYING, no popup shows and nothing holds a drop lock.
bool IsPlayersTurn();

// The slot at (col, row), row 0 at the bottom, when it can hold a block (neither a hole nor a
// sleeping pipe); else a warning naming `what`, and null.
TileSlot* SlotForPlacing(int col, int row, std::string_view what);

// Puts a new block of the code on the slot, in place of the one there (and its cover), as a match
// puts the specials it makes. Specials but the UFO get the colour "b1", a rocket also the row
// direction and its icon.
void PlaceBlock(TileSlot& slot, std::string_view code);

}  // namespace lark::devtools
