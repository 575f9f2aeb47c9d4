#pragma once

#include "runtime/render/Renderer.h"
#include "runtime/render/Sprite.h"

namespace rt {

// A sprite centred on its object. Hide it with SetEnabled(false).
class SpriteRenderer final : public Renderer {
public:
    Sprite sprite;
    Color color;
    Vec2 size{1, 1};  // World units, ahead of the object's scale.
    bool flipX = false;
    bool flipY = false;
    bool hiddenByMasks = false;  // Not drawn while its centre is under a SpriteMask.

    void Draw(const DrawContext& context) const override;
};

// While enabled, hides the sprites under it that are `hiddenByMasks`.
class SpriteMask final : public Behaviour {
public:
    Vec2 size{1, 1};
};

}  // namespace rt
