#pragma once

#include <vector>

#include "runtime/core/Object.h"
#include "runtime/time/Routine.h"

namespace rt {

class GameObject;

// A component of a scene object, made by GameObject::Add. Hooks run in this order:
//
//   Awake      once, when the object is first active; inside a template or scene builder, when the
//              builder has returned, so the builder can set fields first
//   OnEnable   whenever the behaviour becomes enabled on an active object
//   Start      once, ahead of its first FixedUpdate or Update
//   FixedUpdate, Update, OnApplicationFocus, OnApplicationQuit
//   OnDisable  whenever it stops being enabled on an active object
//   OnDestroy  once, if it ever woke; Refs to it are still good
class Behaviour : public Object {
public:
    // Not available in the constructor: use Awake.
    GameObject& gameObject() const { return *gameObject_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return running_; }

    // Runs the routine up to its first wait. It stops when the object is deactivated or destroyed.
    // On an inactive object it does not start, and an error is logged.
    TaskHandle StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class World;

    // Override these like the others. The defaults take the behaviour off the frame loop's lists.
    virtual void Update() { hasUpdate_ = false; }
    virtual void FixedUpdate() { hasFixedUpdate_ = false; }

    // Runs the hooks that the current enabled and active flags call for.
    void Refresh();

    GameObject* gameObject_ = nullptr;
    std::vector<TaskHandle> routines_;
    bool enabled_ = true;
    bool held_ = false;  // Its builder or its Awake has not returned yet.
    bool awake_ = false;
    bool running_ = false;
    bool started_ = false;
    bool hasUpdate_ = true;
    bool hasFixedUpdate_ = true;
};

}  // namespace rt
