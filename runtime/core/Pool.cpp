/*
 * Recycles scene objects by deactivating them and handing them out again. Each template has a
 * shelf of resting objects, and a member record remembers an object's shelf, first transform and
 * whether it is out. Spawn takes from the front of the shelf and Despawn adds at the back.
 */
#include "runtime/core/Pool.h"

#include "runtime/core/Static.h"
#include "runtime/core/World.h"

namespace rt {
namespace {

auto& pools = Static<std::map<std::string, Ref<Pool>, std::less<>>>();

}  // namespace

Pool& Pool::Create(const std::string& name) {
    Pool& pool = GameObject::Create(name).Add<Pool>();
    // A second pool of the same name takes over the entry; Find no longer returns the first.
    pools[name] = &pool;
    return pool;
}

Pool* Pool::Find(std::string_view name) {
    const auto found = pools.find(name);
    return found == pools.end() ? nullptr : found->second.get();
}

GameObject* Pool::Spawn(std::string_view templateName) {
    auto entry = shelves_.find(templateName);
    // Map nodes stay put when others are added, so the shelf pointers in members_ remain valid.
    if (entry == shelves_.end()) entry = shelves_.emplace(templateName, Shelf()).first;
    Shelf& shelf = entry->second;

    while (!shelf.empty()) {
        GameObject* object = shelf.front();
        shelf.erase(shelf.begin());
        // Destroyed while it rested: its Ref now reads as null.
        if (!object) continue;
        Member& member = members_.at(object->id());
        member.spawned = true;
        object->localPosition = member.position;
        object->localScale = member.scale;
        object->localRotation = member.rotation;
        object->SetParent(&gameObject());
        object->SetActive(true);
        return object;
    }

    GameObject* object = World::Current().Instantiate(templateName, &gameObject());
    if (object) {
        members_[object->id()] = {&shelf, object->localPosition, object->localScale,
                                  object->localRotation, /*spawned=*/true};
        object->SetActive(true);
    }
    return object;
}

bool Pool::Despawn(GameObject& object) {
    if (!IsSpawned(object)) return false;
    Member& member = members_.at(object.id());
    // Cleared ahead of SetActive, so a second Despawn made during deactivation returns false and
    // cannot shelve the object twice.
    member.spawned = false;
    object.SetActive(false);
    object.SetParent(&gameObject());
    member.shelf->emplace_back(&object);
    return true;
}

bool Pool::IsSpawned(const GameObject& object) const {
    const auto found = members_.find(object.id());
    return found != members_.end() && found->second.spawned;
}

}  // namespace rt
