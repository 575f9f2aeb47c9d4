/*
 * Draws a canvas and finds the element under the pointer with the same back-to-front walk, so the
 * order seen is the order hit. Layout and tint pass from parent to child, and nested canvases are
 * left out to be walked separately.
 */
#include "runtime/ui/Canvas.h"

#include <algorithm>

#include "runtime/core/World.h"
#include "runtime/render/Painter.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Control.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/PointerRouter.h"

namespace rt {

namespace {

// Visits the enabled elements of one canvas from back to front.
template <class Visit>
void Walk(const GameObject& object, const Layout& layout, Color tint, const Visit& visit) {
    // Applied before the visits, so a control tints its own object's elements and everything
    // below, on top of the tints from controls above.
    if (const auto* control = object.Get<Control>()) tint = tint * control->Tint();
    for (const auto& behaviour : object.behaviours()) {
        auto* element = dynamic_cast<UiElement*>(behaviour.get());
        if (element && element->enabled()) visit(*element, layout, tint);
    }
    for (const GameObject* child : object.children()) {
        if (!child->activeSelf() || child->Get<Canvas>()) continue;
        Walk(*child, layout.OfChild(*child), tint, visit);
    }
}

template <class Visit>
void Walk(const Canvas& canvas, const Visit& visit) {
    Walk(canvas.gameObject(), Layout::Of(canvas.gameObject()), kWhite, visit);
}

}  // namespace

Canvas::Canvas(int order) {
    SetSorting("UI", order);
    Runtime::Current().System<PointerRouter>();
}

float Canvas::scaleFactor() const {
    const Vec2 screen = Screen::Current().size();
    // The smaller ratio makes both sides fit: a 1080 by 2400 screen gives min(1, 1.25) = 1 and
    // spare height.
    return std::min(screen.x / referenceSize.x, screen.y / referenceSize.y);
}

void Canvas::Draw(const DrawContext& context) const {
    Walk(*this, [&](const UiElement& element, const Layout& layout, Color tint) {
        // Affects drawing only; ElementAt goes by the blocksPointer flags and does not look at
        // alpha.
        if (layout.alpha <= 0) return;
        context.painter.SetClip(layout.clip);
        element.Draw(context.painter, layout.where, tint.WithAlpha(tint.a * layout.alpha));
    });
    // Otherwise the last element's clip would stay set on the painter for whatever it draws next.
    context.painter.SetClip(std::nullopt);
}

UiElement* Canvas::ElementAt(Vec2 screenPoint) {
    std::vector<Canvas*> canvases = World::Current().FindAll<Canvas>();
    std::ranges::sort(canvases, [](const Canvas* a, const Canvas* b) { return IsBehind(*a, *b); });

    UiElement* front = nullptr;
    for (const Canvas* canvas : canvases) {
        if (!canvas->enabled()) continue;
        Walk(*canvas, [&](UiElement& element, const Layout& layout, Color) {
            if (!element.blocksPointer || !layout.blocksPointer) return;
            if (layout.clip && !layout.clip->Contains(screenPoint)) return;
            // Later hits replace earlier ones, so the last one left is the front-most.
            if (element.IsHit(layout.where, screenPoint)) front = &element;
        });
    }
    return front;
}

}  // namespace rt
