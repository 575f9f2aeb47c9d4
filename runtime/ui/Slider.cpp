/*
 * Turns a press or drag into a value and draws the bar filled up to it.
 */
#include "runtime/ui/Slider.h"

#include "runtime/render/Painter.h"
#include "runtime/ui/Layout.h"

namespace rt {

void Slider::SetValue(float value) {
    // Rounding comes before the limits: with a range of 0 to 2.5, 2.7 rounds to 3 and ends as 2.5.
    value = std::max(minValue, std::min(wholeNumbers ? std::round(value) : value, maxValue));
    if (value == value_) return;
    value_ = value;
    onValueChanged.Invoke(value);
}

void Slider::Draw(Painter& painter, const Placement& where, Color tint) const {
    const float radius = where.rect.height / 2;
    painter.DrawBox(where, radius, trackColor * tint);
    if (maxValue <= minValue) return;
    Placement fill = where;
    fill.rect.width *= Clamp01((value_ - minValue) / (maxValue - minValue));
    painter.DrawBox(fill, radius, fillColor * tint);
}

void Slider::OnDrag(const PointerEvent& event) {
    const Placement where = Layout::Of(gameObject()).where;
    const std::optional<Vec2> point = where.toScreen.Unapply(event.position);
    if (!point || where.rect.width <= 0) return;
    // On a bar 200 wide starting at -100, with a range of 0 to 10, x 50 gives 0.75 and so 7.5.
    SetValue(Lerp(minValue, maxValue, (point->x - where.rect.x) / where.rect.width));
}

}  // namespace rt
