#pragma once

#include <optional>

#include "runtime/core/Behaviour.h"
#include "runtime/render/Geometry.h"

namespace rt {

// An orthographic view of the world, centred on its object.
class Camera final : public Behaviour {
public:
    // Starts out showing at least 10 by 16 units.
    Camera();

    // The camera enabled last. A scene without one gets a "Main Camera" at the origin.
    static Camera& Main();

    float orthographicSize;  // Half the height of the view, in world units.
    Color background{0.13f, 0.15f, 0.27f};

    // The view's width over its height: the screen's, unless set, which stretches the picture.
    float aspect() const;
    void SetAspect(float aspect) { aspect_ = aspect; }

    Affine WorldToScreen() const;
    Vec2 WorldToScreen(Vec3 world) const { return WorldToScreen().Apply(world.xy()); }
    Vec3 ScreenToWorld(Vec2 screen) const;  // With z = 0.

private:
    void OnEnable() override { main_ = this; }

    static inline Ref<Camera> main_;
    std::optional<float> aspect_;
};

}  // namespace rt
