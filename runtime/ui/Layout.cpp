/*
 * Works out where an element lies on the screen by climbing to its highest canvas, or to the top
 * object without one, and applying each object's rectangle, group and mask on the way back down.
 * Nothing is stored, so each call climbs afresh.
 */
#include "runtime/ui/Layout.h"

#include "runtime/render/Camera.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/RectTransform.h"

namespace rt {

namespace {

constexpr Vec2 Times(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}

// The origin is the middle of the screen and lengths are in canvas units: 1920 pixels at a scale
// of 2 make a rectangle 960 wide.
Placement WholeScreen(float scaleFactor) {
    const Vec2 size = Screen::Current().size();
    return {Affine::From(size / 2, 0, {scaleFactor, scaleFactor}),
            Rect::Centered(size / scaleFactor)};
}

// The rectangle is relative to the pivot, the origin of the new transform. Under a parent 800
// wide, anchors 0 and 1 with a sizeDelta of -20 and a pivot of 0.5 give a width of 780 starting at
// -390.
Placement Place(const GameObject& object, const Placement& parent) {
    Vec2 anchor = parent.rect.center();
    Rect rect = Rect::Centered(parent.rect.size());
    if (const auto* own = object.Get<RectTransform>()) {
        const Vec2 span = own->anchorMax - own->anchorMin;
        const Vec2 size = Times(parent.rect.size(), span) + own->sizeDelta;
        anchor = parent.rect.PointAt(own->anchorMin + Times(span, own->pivot));
        rect = {-size.x * own->pivot.x, -size.y * own->pivot.y, size.x, size.y};
    }
    const Affine local = Affine::From(anchor + object.localPosition.xy(), object.localRotation,
                                      object.localScale.xy());
    return {parent.toScreen * local, rect};
}

}  // namespace

Layout Layout::Of(const GameObject& object) {
    // The highest canvas on or above the object sets the scale; without one, the screen does.
    const GameObject* root = nullptr;
    for (const GameObject* above = &object; above; above = above->parent()) {
        if (above->Get<Canvas>()) root = above;
    }
    return Below(object, root);
}

Layout Layout::Below(const GameObject& object, const GameObject* root) {
    // The root canvas fills the screen: its own RectTransform and local position are not read.
    if (&object == root) {
        Layout layout{WholeScreen(object.Get<Canvas>()->scaleFactor())};
        layout.ApplyGroupAndMask(object);
        return layout;
    }
    const GameObject* parent = object.parent();
    return (parent ? Below(*parent, root) : Layout{WholeScreen(1)}).OfChild(object);
}

Layout Layout::OfChild(const GameObject& child) const {
    Layout layout = *this;
    layout.where = Place(child, where);
    layout.ApplyGroupAndMask(child);
    return layout;
}

void Layout::ApplyGroupAndMask(const GameObject& object) {
    if (const auto* group = object.Get<CanvasGroup>(); group && group->enabled()) {
        alpha *= group->alpha;
        interactable &= group->interactable;
        blocksPointer &= group->blocksPointer;
    }
    if (const auto* mask = object.Get<RectMask>(); mask && mask->enabled()) {
        const Rect bounds = where.ScreenBounds();
        clip = clip ? clip->Intersection(bounds) : bounds;
    }
}

Vec2 UiScreenPosition(const GameObject& element) {
    return Layout::Of(element).where.toScreen.origin;
}

Vec3 UiWorldPosition(const GameObject& element) {
    return Camera::Main().ScreenToWorld(UiScreenPosition(element));
}

void SetUiScreenPosition(GameObject& element, Vec2 screenPoint) {
    Affine space = element.parent() ? Layout::Of(*element.parent()).where.toScreen : Affine{};
    // With the origin moved to the pivot, Unapply gives the step from there in the parent's units,
    // which localPosition takes directly. If the transform cannot be undone, the element stays
    // put.
    space.origin = UiScreenPosition(element);
    element.localPosition += Vec3::From(space.Unapply(screenPoint).value_or(Vec2{}));
}

}  // namespace rt
