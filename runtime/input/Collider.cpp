/*
 * Answers point queries by testing the point against the box of each collider on an active object.
 */
#include "runtime/input/Collider.h"

#include "runtime/core/World.h"
#include "runtime/render/Renderer.h"

namespace rt {

bool Collider::Contains(Vec3 worldPoint) const {
    // The identity map takes the place of a camera's, so the box stays in world units like the
    // point.
    return PlaceInWorld(gameObject(), size, Affine{}).Contains(worldPoint.xy());
}

std::vector<GameObject*> Collider::AllAt(Vec3 worldPoint, std::string_view tag) {
    std::vector<GameObject*> hits;
    for (const Collider* collider : World::Current().FindAll<Collider>()) {
        GameObject& object = collider->gameObject();
        // FindAll leaves out inactive objects but not disabled behaviours.
        if (!collider->enabled() || (!tag.empty() && object.tag != tag)) continue;
        if (collider->Contains(worldPoint)) hits.push_back(&object);
    }
    return hits;
}

GameObject* Collider::FirstAt(Vec3 worldPoint, std::string_view tag) {
    const std::vector<GameObject*> hits = AllAt(worldPoint, tag);
    return hits.empty() ? nullptr : hits.front();
}

}  // namespace rt
