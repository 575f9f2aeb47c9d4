#pragma once

#include <functional>
#include <optional>

namespace lark {

// Registers the game's scenes and starts the road from the start-up scene to the lobby, or with
// `level` into that stored level. A level that is not stored is an error line and leads to
// `onLevelNotStored`.
void StartGame(std::optional<int> level, std::function<void()> onLevelNotStored);

}  // namespace lark
