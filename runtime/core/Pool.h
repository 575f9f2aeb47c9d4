#pragma once

#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "runtime/core/GameObject.h"

namespace rt {

// A named pool of objects made from the World's templates. It lives with its own scene object, the
// group under which the objects rest.
class Pool final : public Behaviour {
public:
    static Pool& Create(const std::string& name);
    static Pool* Find(std::string_view name);

    // An active object under the group, with the transform its template gave it: the one that has
    // rested longest, or a new one. An unknown template is an error line and null.
    GameObject* Spawn(std::string_view templateName);

    // Deactivates the object and puts it under the group; it keeps its id and its behaviours.
    // Its timers and tweens go on. False, and nothing happens, when it is not out of this pool.
    bool Despawn(GameObject& object);

    bool IsSpawned(const GameObject& object) const;

private:
    using Shelf = std::vector<Ref<GameObject>>;

    struct Member {
        Shelf* shelf;
        Vec3 position;
        Vec3 scale;
        float rotation;
        bool spawned;
    };

    std::map<std::string, Shelf, std::less<>> shelves_;
    std::unordered_map<ObjectId, Member> members_;
};

}  // namespace rt
