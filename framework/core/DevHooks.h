#pragma once

#include <functional>
#include <string>

#include "runtime/core/Static.h"

namespace rt {
class GameObject;
}

namespace lark {

class UIIngameMain;

// Where the developer tools attach, when the executable is built with them: the tools fill these
// in at start-up, the game calls what is set. In a release build nothing is set and the game makes
// no developer object. Each runtime starts with none set.
struct DevHooks {
    static DevHooks& Current() {
        static DevHooks& hooks = rt::Static<DevHooks>();
        return hooks;
    }

    // Whether the tools are installed: the lobby shows its developer panel only then.
    bool IsInstalled() const { return installed; }

    bool installed = false;
    // The level's HUD, once built: adds the cheat button and the cheat panel to its canvas.
    std::function<void(UIIngameMain& hud, rt::GameObject& canvas)> addCheat;
    // The lobby, once built: adds the developer panel and answers it.
    std::function<rt::GameObject*(rt::GameObject& lobby)> addLobbyPanel;
    // After the title's login: the scene to go to in place of the lobby; empty for the lobby.
    std::string startScene;
};

}  // namespace lark
