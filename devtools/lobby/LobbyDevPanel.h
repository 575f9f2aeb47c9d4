#pragma once

#include "runtime/core/Behaviour.h"
#include "runtime/core/Object.h"

namespace rt {
class GameObject;
class InputField;
}  // namespace rt

namespace lark::devtools {

// The lobby's developer panel: a level start popup for any level, and a jump of the player's level.
class LobbyDevPanel final : public rt::Behaviour {
public:
    rt::Ref<rt::InputField> inputTestLevelNum;
    rt::Ref<rt::InputField> inputTestLevelJump;

    // The level start popup at once, bound to the number: Play loads it from the game server.
    void OnStartLevelTest();
    // A number above 0 becomes the player's level.
    void OnLevelJump();
};

// The hook of the lobby: the panel, in a corner of the lobby's canvas.
rt::GameObject* AddLobbyDevPanel(rt::GameObject& lobby);

}  // namespace lark::devtools
