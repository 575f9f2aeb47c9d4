#pragma once

#include "runtime/core/Log.h"
#include "runtime/core/Static.h"
#include "runtime/core/World.h"

namespace lark {

// Base of a behaviour that exists once: `class LifeSystem : public Singleton<LifeSystem>`. An
// override of OnDestroy or OnApplicationQuit calls this class's first.
template <class T>
class Singleton : public rt::Behaviour {
public:
    // The one in the scene, or else a new one that survives scene loads. Null once the application
    // is quitting: code that may run then asks HasInstance first.
    static T* Instance() {
        if (ApplicationIsQuitting()) {
            rt::Log(
                "{0} [Singleton] is already destroyed. Returning null. Please check HasInstance "
                "first before accessing instance in destructor.",
                rt::TypeName(typeid(T)));
            return nullptr;
        }
        if (!instance_) instance_ = rt::World::Current().Find<T>();
        if (!instance_) {
            rt::GameObject& object = rt::GameObject::Create(rt::QualifiedTypeName(typeid(T)));
            object.KeepAlive();
            instance_ = &object.Add<T>();
        }
        return instance_;
    }

    // Whether Instance has handed out an object that is still there. Neither creates one.
    static bool HasInstance() { return !IsDestroyed(); }
    static bool IsDestroyed() { return !instance_; }

protected:
    void OnDestroy() override { Forget("OnDestroy"); }

    void OnApplicationQuit() override {
        ApplicationIsQuitting() = true;
        Forget("OnApplicationQuit");
    }

private:
    static bool& ApplicationIsQuitting() {
        static bool& quitting = rt::Static<bool>(false);
        return quitting;
    }

    static void Forget(const char* event) {
        instance_ = nullptr;
        rt::Log("{0} [Singleton] instance destroyed with the {1} event", rt::TypeName(typeid(T)),
                event);
    }

    static inline rt::Ref<T> instance_;
};

}  // namespace lark
