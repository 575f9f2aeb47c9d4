/*
 * Draws a sprite as a rectangle around its object, unless it is invisible or a mask covers its
 * centre.
 */
#include "runtime/render/SpriteRenderer.h"

#include <algorithm>

#include "runtime/render/Painter.h"

namespace rt {

void SpriteRenderer::Draw(const DrawContext& context) const {
    if (!sprite || color.a <= 0) return;

    Placement where = PlaceInWorld(gameObject(), size, context.worldToScreen);
    const auto covers = [&](const Placement& mask) { return mask.Contains(where.toScreen.origin); };
    if (hiddenByMasks && std::ranges::any_of(context.masks, covers)) return;

    // The rectangle is centred on the origin, so negating an axis mirrors the sprite in place.
    if (flipX) where.toScreen.xAxis = where.toScreen.xAxis * -1;
    if (flipY) where.toScreen.yAxis = where.toScreen.yAxis * -1;
    context.painter.DrawSprite(where, sprite, color);
}

}  // namespace rt
