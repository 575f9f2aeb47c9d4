#pragma once

#include "runtime/core/GameObject.h"

namespace lark {

// Keeps its object across scene loads from the moment it starts.
class DontDestroy final : public rt::Behaviour {
    void Start() override { gameObject().KeepAlive(); }
};

// Keeps its object across scene loads from the moment it wakes. A restart of the game destroys the
// object all the same, unless its name begins with kKeepAliveRootName.
class DoNotDestroyObjects final : public rt::Behaviour {
    void Awake() override { gameObject().KeepAlive(); }
};

inline constexpr const char* kKeepAliveRootName = "DoNotDestroyObjects_Init";

// The object that lasts the whole run, with the SceneController and the CrashManager. Any scene may
// ask for it; the first one makes it.
rt::GameObject& EnsureKeepAliveRoot();

}  // namespace lark
