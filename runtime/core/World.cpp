/*
 * Holds the scene's objects and runs the hooks of their behaviours. A behaviour moves from
 * `unstarted_` into both tick lists when it starts, and a list drops it after a pass that finds
 * its hook flag unset. Destroying is split in two: DestroyNow ends an object, and FreeDestroyed
 * later releases its memory, so the raw pointers in the lists stay valid in between.
 */
#include "runtime/core/World.h"

#include <utility>

#include "runtime/core/Extract.h"
#include "runtime/core/Log.h"

namespace rt {

void World::RegisterTemplate(std::string name, TemplateBuilder builder) {
    templates_[std::move(name)] = std::move(builder);
}

GameObject* World::Instantiate(std::string_view templateName, GameObject* parent) {
    const auto found = templates_.find(templateName);
    if (found == templates_.end()) {
        LogError("There is no template named '{0}'", templateName);
        return nullptr;
    }
    return &Instantiate(found->first, found->second, parent);
}

GameObject& World::Instantiate(std::string name, const TemplateBuilder& builder,
                               GameObject* parent) {
    GameObject& object = GameObject::Create(std::move(name), parent);
    // A builder that throws leaves no half-made object behind: it is destroyed before the build
    // ends, and the caller gets the exception.
    Build([&] {
        try {
            builder(object);
        } catch (...) {
            object.DestroyNow();
            throw;
        }
    });
    return object;
}

// Builds nest. If a builder instantiates another template, the depth goes 1, 2, 1, 0, and only the
// step to 0 wakes what both have added.
void World::Build(const std::function<void()>& builder) {
    const auto finish = [this] {
        if (--buildDepth_ > 0) return;
        // Takes the list away first, since a Refresh may run code that builds again and fills
        // `held_`.
        for (Behaviour* behaviour : std::exchange(held_, {})) {
            if (!behaviour) continue;
            behaviour->held_ = false;
            behaviour->Refresh();
        }
    };
    ++buildDepth_;
    try {
        builder();
    } catch (...) {
        // Without this the depth would stay above 0 and no later build would wake its behaviours.
        finish();
        throw;
    }
    finish();
}

GameObject* World::FindByName(std::string_view name) const {
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && object->name == name) return object.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::FindAllByTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_) {
        if (object->activeInHierarchy() && object->tag == tag) found.push_back(object.get());
    }
    return found;
}

void World::StartNewBehaviours() {
    // By index: a Start may enable further behaviours, which start in this same pass.
    for (std::size_t i = 0; i < unstarted_.size(); ++i) {
        Behaviour* behaviour = unstarted_[i];
        if (!behaviour->running_ || behaviour->started_) continue;
        // Set before Start runs, so that a behaviour listed twice starts once.
        behaviour->started_ = true;
        updating_.push_back(behaviour);
        fixedUpdating_.push_back(behaviour);
        Guarded([behaviour] { behaviour->Start(); });
    }
    unstarted_.clear();
}

void World::FixedUpdate() {
    Tick(fixedUpdating_, &Behaviour::FixedUpdate, &Behaviour::hasFixedUpdate_);
}

void World::Update() {
    Tick(updating_, &Behaviour::Update, &Behaviour::hasUpdate_);
}

void World::Tick(std::vector<Behaviour*>& list, void (Behaviour::*hook)(),
                 bool Behaviour::*hasHook) {
    StartNewBehaviours();
    // No hook can change the list: it grows above, and shrinks here and at the end of the frame.
    for (Behaviour* behaviour : list) {
        if (behaviour->running_) Guarded([&] { (behaviour->*hook)(); });
    }
    // Erased after the walk, which it would upset, and from this list alone: the other one goes by
    // its own flag.
    std::erase_if(list, [&](const Behaviour* behaviour) { return !(behaviour->*hasHook); });
}

void World::NotifyFocus(bool focused) {
    NotifyAwake([focused](Behaviour& behaviour) { behaviour.OnApplicationFocus(focused); });
}

void World::NotifyQuit() {
    NotifyAwake([](Behaviour& behaviour) { behaviour.OnApplicationQuit(); });
}

void World::NotifyAwake(const std::function<void(Behaviour&)>& notify) {
    // FindAll returns a copy, so a hook may change the scene during the walk. It may also destroy
    // a later entry, hence the check.
    for (Behaviour* behaviour : FindAll<Behaviour>()) {
        if (behaviour->awake_ && behaviour->IsAlive()) Guarded([&] { notify(*behaviour); });
    }
}

void World::DestroyRoots(bool keepAliveToo) {
    // By index, and until none is left: what a destroy hook creates or sets loose goes as well.
    for (bool again = true; std::exchange(again, false);) {
        for (std::size_t i = 0; i < objects_.size(); ++i) {
            GameObject& object = *objects_[i];
            if (object.parent_ || object.destroying_ || (object.keepAlive_ && !keepAliveToo))
                continue;
            object.DestroyNow();
            again = true;
        }
    }
}

void World::DestroyDoomed() {
    while (!doomed_.empty()) {
        // A destroy hook may doom further objects. They land in the emptied list and go in the
        // next lap.
        for (GameObject* object : std::exchange(doomed_, {})) {
            if (object) object->DestroyNow();
        }
    }
}

void World::FreeDestroyed() {
    if (!std::exchange(hasDestroyed_, false)) return;
    // The lists come first, while the behaviours they point to can still be asked whether they
    // live.
    for (auto* list : {&unstarted_, &updating_, &fixedUpdating_}) {
        std::erase_if(*list, [](const Behaviour* behaviour) { return !behaviour->IsAlive(); });
    }
    // Cached searches hold raw pointers too, so they must expire along with the objects.
    Changed();
    Extract(objects_, [](const auto& object) { return !object->IsAlive(); });
}

}  // namespace rt
