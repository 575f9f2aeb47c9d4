#pragma once

#include <string_view>
#include <vector>

#include "runtime/core/Behaviour.h"
#include "runtime/core/Math.h"

namespace rt {

// A box centred on its object, in the object's own units, for point queries.
class Collider final : public Behaviour {
public:
    Vec2 size{1, 1};

    bool Contains(Vec3 worldPoint) const;  // z is ignored.

    // The active objects with an enabled collider under the point, oldest first. An empty tag
    // stands for any.
    static std::vector<GameObject*> AllAt(Vec3 worldPoint, std::string_view tag = {});
    // The first of them, or null.
    static GameObject* FirstAt(Vec3 worldPoint, std::string_view tag = {});
};

}  // namespace rt
