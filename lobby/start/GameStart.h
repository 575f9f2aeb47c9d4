#pragma once

#include <functional>
#include <optional>

namespace lark {

// Registers the game's scenes and loads the start-up scene, which leads through the title to the
// lobby. With a level, the title presses its own start button and the login leads into that level;
// one that is not stored leads to `onLevelNotStored`, or without it to the lobby.
void LaunchGame(std::optional<int> level, std::function<void()> onLevelNotStored = {});

}  // namespace lark
