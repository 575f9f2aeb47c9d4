#pragma once

#include "runtime/core/GameObject.h"
#include "runtime/render/Geometry.h"

namespace rt {

// The rectangle of an object below a Canvas, in canvas units with y up. The object's localPosition
// is the anchored position, the offset of the pivot from the anchors; its localScale and
// localRotation work about the pivot. An object without a RectTransform covers its parent.
//
// GameObject::position knows nothing of anchors and canvases: use UiWorldPosition (Layout.h).
class RectTransform final : public Behaviour {
public:
    // Shares of the parent's rectangle: (0, 0) is its lower left corner, (1, 1) its upper right.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    // Added to the space between the anchors; while they are one point, this is the size.
    Vec2 sizeDelta{100, 100};

    Vec2 anchoredPosition() const { return gameObject().localPosition.xy(); }
    void SetAnchoredPosition(Vec2 position) {
        gameObject().localPosition = Vec3::From(position, gameObject().localPosition.z);
    }

    void SetAnchor(Vec2 anchor) { anchorMin = anchorMax = anchor; }
    // Covers the parent.
    void Stretch() {
        anchorMin = sizeDelta = {0, 0};
        anchorMax = {1, 1};
    }
};

}  // namespace rt
