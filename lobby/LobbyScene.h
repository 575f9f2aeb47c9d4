#pragma once

namespace lark {

// Stand-in: registers a scene "Lobby" that says how the last level ended and starts any stored
// level. It has no map, no lives and no shop, and a cleared level is not recorded.
void RegisterLobbyScene();

// Switches to the level scene with that stored level. False, after an error line, without one.
bool PlayStoredLevel(int gid);

}  // namespace lark
