#pragma once

#include <optional>

namespace lark {

// Registers the game's scenes, loads the player's data and goes to `level`, or else to the player's
// own. A level that is not stored is an error line and leads to the lobby.
void StartGame(std::optional<int> level);

}  // namespace lark
