/*
 * Sizes and draws a picture or a plain box and decides whether a screen point hits it.
 */
#include "runtime/ui/Image.h"

#include "runtime/render/Painter.h"
#include "runtime/ui/RectTransform.h"

namespace rt {

void Image::SetNativeSize() {
    auto* rect = gameObject().Get<RectTransform>();
    if (!rect) rect = &gameObject().Add<RectTransform>();
    rect->anchorMax = rect->anchorMin;
    rect->sizeDelta = kNativeSize;
}

void Image::Draw(Painter& painter, const Placement& where, Color tint) const {
    if (color.a <= 0) return;
    if (sprite) {
        painter.DrawSprite(where, sprite, color * tint);
    } else {
        painter.DrawBox(where, cornerRadius, color * tint);
    }
}

bool Image::IsHit(const Placement& where, Vec2 screenPoint) const {
    if (!where.Contains(screenPoint)) return false;
    if (alphaHitThreshold <= 0) return true;

    // The point is folded into one corner and measured from that corner's centre, with zero along
    // the straight edges. For a 100 by 100 box with radius 10, an offset of (48, 48) gives (8, 8),
    // about 11.3 long, and misses.
    const Vec2 half = where.rect.size() / 2;
    const float radius = std::min({cornerRadius, half.x, half.y});
    const Vec2 offset = *where.toScreen.Unapply(screenPoint) - where.rect.center();
    const Vec2 intoCorner{std::max(std::abs(offset.x) - half.x + radius, 0.0f),
                          std::max(std::abs(offset.y) - half.y + radius, 0.0f)};
    return intoCorner.Length() <= radius;
}

}  // namespace rt
