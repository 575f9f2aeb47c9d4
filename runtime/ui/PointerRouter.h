#pragma once

#include "runtime/core/Runtime.h"
#include "runtime/ui/Control.h"

namespace rt {

class Input;

// Turns the frame's input into the events of the controls. The first canvas starts it.
class PointerRouter final : public FrameSystem {
public:
    static constexpr float kDragThreshold = 10;  // Pixels.

    PointerRouter();

private:
    void OnFrameBegin() override;
    void Press();
    void Move();
    void Release();
    // Ends the press without a click and returns the control that had it.
    Control* LetGo();
    PointerEvent MakeEvent() const;

    const Input& input_;
    Ref<Control> pressed_;
    Ref<Control> dragTarget_;
    Ref<Control> focused_;
    Vec2 pressPosition_;
    bool dragging_ = false;
};

}  // namespace rt
