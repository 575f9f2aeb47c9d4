/*
 * Darkens the screen around a circle and decides which touches it swallows. Draw and IsHit both
 * take the circle from center and RadiusOnScreen, so the visible hole and the touchable area
 * agree. Drawing doesn't depend on blockingEnable: the shade shows even while every touch passes.
 */
#include "lobby/tutorial/TutorialCircleBlocker.h"

#include <algorithm>

#include "runtime/core/GameObject.h"
#include "runtime/render/Painter.h"

namespace lark {

float TutorialCircleBlocker::RadiusOnScreen() const {
    const rt::Canvas* canvas = gameObject().GetInParents<rt::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    // Canvas units become pixels here, to match center: a canvas factor of 2 and a local scale of
    // 0.5 give 170. Only the x scale counts.
    return kRadius * scale * gameObject().localScale.x;
}

bool TutorialCircleBlocker::InCircle(rt::Vec2 screenPoint) const {
    return (screenPoint - center).Length() < RadiusOnScreen();
}

// Four boxes around the circle's square and a dark square with a round hole in it.
void TutorialCircleBlocker::Draw(rt::Painter& painter, const rt::Placement& where,
                                 rt::Color tint) const {
    const rt::Rect screen = where.ScreenBounds();
    const float r = RadiusOnScreen();
    const rt::Rect hole{center.x - r, center.y - r, 2 * r, 2 * r};
    const rt::Color shade = kShade * tint;
    const auto box = [&](float x0, float y0, float x1, float y1) {
        // Drops boxes left empty or inverted by the clamping, as when the hole reaches past a
        // screen edge.
        if (x1 > x0 && y1 > y0) painter.DrawBox({{}, {x0, y0, x1 - x0, y1 - y0}}, 0, shade);
    };
    const float left = screen.x;
    const float right = screen.x + screen.width;
    const float bottom = screen.y;
    const float top = screen.y + screen.height;
    // The bottom and top boxes span the full width and the side boxes only the hole's height. They
    // must not overlap, since the translucent shade would be darker there.
    box(left, bottom, right, std::min(top, hole.y));
    box(left, std::max(bottom, hole.y + hole.height), right, top);
    box(left, std::max(bottom, hole.y), std::min(right, hole.x),
        std::min(top, hole.y + hole.height));
    box(std::max(left, hole.x + hole.width), std::max(bottom, hole.y), right,
        std::min(top, hole.y + hole.height));
    painter.DrawSprite({{}, hole}, {"", "TutoSpotHole"}, shade);
    painter.DrawSprite({{}, hole}, {"", "ring"}, kRim * tint);
}

bool TutorialCircleBlocker::IsHit(const rt::Placement& where, rt::Vec2 screenPoint) const {
    return blockingEnable && where.Contains(screenPoint) && !InCircle(screenPoint);
}

}  // namespace lark
