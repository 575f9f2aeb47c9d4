/*
 * Draws nothing for a missing or zero-width picture or a fully transparent colour.
 */
#include "runtime/ui/RawImage.h"

namespace rt {

void RawImage::Draw(Painter& painter, const Placement& where, Color tint) const {
    if (!texture || texture->width <= 0 || color.a <= 0) return;
    painter.DrawImage(where, texture, color * tint);
}

}  // namespace rt
