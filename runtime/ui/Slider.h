#pragma once

#include "runtime/core/Event.h"
#include "runtime/ui/Control.h"

namespace rt {

// A horizontal bar filled up to its value. One that is not `interactable` serves as a gauge.
class Slider final : public Control {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Color trackColor{0, 0, 0, 0.4f};
    Color fillColor{1, 0.8f, 0.2f};
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float value);  // Kept within the range.

    void Draw(Painter& painter, const Placement& where, Color tint) const override;

private:
    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override { OnDrag(event); }
    void OnDrag(const PointerEvent& event) override;

    float value_ = 0;
};

}  // namespace rt
