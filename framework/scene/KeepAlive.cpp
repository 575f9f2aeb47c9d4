/*
 * Finds the run-long root object by its name or, failing that, creates it with its three
 * components, so that later calls get the same one.
 */
#include "framework/scene/KeepAlive.h"

#include "framework/diagnostics/CrashManager.h"
#include "framework/scene/SceneController.h"
#include "runtime/core/World.h"

namespace lark {

rt::GameObject& EnsureKeepAliveRoot() {
    if (rt::GameObject* root = rt::World::Current().FindByName(kKeepAliveRootName)) return *root;
    rt::GameObject& root = rt::GameObject::Create(kKeepAliveRootName);
    root.Add<DoNotDestroyObjects>();
    root.Add<CrashManager>();
    root.Add<SceneController>();
    return root;
}

}  // namespace lark
