/*
 * Converts between world units and screen pixels for the current main camera or any other.
 */
#include "runtime/render/Camera.h"

#include "runtime/core/GameObject.h"
#include "runtime/render/Screen.h"

namespace rt {

namespace {
constexpr Vec2 kLeastHalfView{5, 8};
}

// On a screen of aspect 0.5, 5 / 0.5 = 10 beats 8, so the view is 10 by 20 units.
Camera::Camera()
    : orthographicSize(std::max(kLeastHalfView.y, kLeastHalfView.x / Screen::Current().aspect())) {}

Camera& Camera::Main() {
    if (!main_) main_ = &GameObject::Create("Main Camera").Add<Camera>();
    return *main_;
}

float Camera::aspect() const {
    return aspect_.value_or(Screen::Current().aspect());
}

Affine Camera::WorldToScreen() const {
    const Vec2 half = Screen::Current().size() / 2;
    const Vec2 scale{half.x / (orthographicSize * aspect()), half.y / orthographicSize};
    // Read from the right: the camera's position goes to the origin, then units become pixels
    // around the screen's centre.
    return Affine::From(half, 0, scale) * Affine{.origin = (-gameObject().position()).xy()};
}

Vec3 Camera::ScreenToWorld(Vec2 screen) const {
    return Vec3::From(WorldToScreen().Unapply(screen).value_or(Vec2{}));
}

}  // namespace rt
