#pragma once

#include <optional>

namespace lark {

// Registers the game's scenes and opens the first. `level` is the command line's choice. False,
// after an error line, when the game cannot start.
bool StartGame(std::optional<int> level);

}  // namespace lark
