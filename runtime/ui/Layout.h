#pragma once

#include <optional>

#include "runtime/core/GameObject.h"
#include "runtime/render/Geometry.h"

namespace rt {

// Fades or switches off an object with everything below it.
class CanvasGroup final : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;  // False lets the pointer through to what lies behind.
};

// What lies below this object is neither drawn nor hit outside the object's rectangle.
class RectMask final : public Behaviour {};

// An object's place on the screen and what it inherits from the objects above it. Worked out when
// asked for, so moving an element costs nothing.
struct Layout {
    Placement where;
    std::optional<Rect> clip;
    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;

    static Layout Of(const GameObject& object);
    Layout OfChild(const GameObject& child) const;

private:
    // `root` is the object's highest canvas, or null.
    static Layout Below(const GameObject& object, const GameObject* root);
    void ApplyGroupAndMask(const GameObject& object);
};

// The pivot of an element, in screen pixels.
Vec2 UiScreenPosition(const GameObject& element);
// The point of the world that the main camera shows there.
Vec3 UiWorldPosition(const GameObject& element);
// Moves an element so that its pivot lies on that point of the screen.
void SetUiScreenPosition(GameObject& element, Vec2 screenPoint);

}  // namespace rt
