/*
 * Turns each frame's pointer and typed input into calls on controls. A press picks two targets,
 * one for the click and one for a possible drag; movement past the threshold gives up the click
 * and starts the drag, and the release ends whichever is left. Typed text goes to the control
 * pressed last, as long as it is interactable.
 */
#include "runtime/ui/PointerRouter.h"

#include <utility>

#include "runtime/core/GameObject.h"
#include "runtime/input/Input.h"

namespace rt {

namespace {

// A control that is not interactable is still returned, so the search stops there and nothing
// above it gets the press.
Control* NearestControl(const GameObject* object) {
    for (; object; object = object->parent()) {
        auto* control = object->Get<Control>();
        if (control && control->enabled()) return control;
    }
    return nullptr;
}

Control* ControlAt(Vec2 screenPoint) {
    const UiElement* element = Canvas::ElementAt(screenPoint);
    return element ? NearestControl(&element->gameObject()) : nullptr;
}

Control* IfInteractable(Control* control) {
    return control && control->IsInteractable() ? control : nullptr;
}

}  // namespace

// Asking for the input here puts it ahead of the router in the frame.
PointerRouter::PointerRouter() : input_(Input::Current()) {}

void PointerRouter::OnFrameBegin() {
    if (input_.PointerDown()) {
        Press();
    } else if (input_.PointerUp()) {
        Release();
    } else if (dragTarget_ && input_.PointerDelta() != Vec2{}) {
        Move();
    }
    if (!input_.TypedText().empty() && IfInteractable(focused_)) {
        focused_->OnText(input_.TypedText());
    }
}

void PointerRouter::Press() {
    LetGo();
    pressPosition_ = input_.PointerPosition();
    dragging_ = false;

    Control* control = ControlAt(pressPosition_);
    pressed_ = IfInteractable(control);
    // A press on a button in a list makes the button pressed_ and the list dragTarget_. A Blocker
    // ends the climb, so a list further up does not scroll from it.
    while (control && !control->TakesDrags() && !dynamic_cast<Blocker*>(control)) {
        control = NearestControl(control->gameObject().parent());
    }
    dragTarget_ = control && control->TakesDrags() ? IfInteractable(control) : nullptr;

    // focused_ changes before the old control hears of it; pressing the same control again keeps
    // its focus.
    if (Control* previous = std::exchange(focused_, pressed_); previous && previous != pressed_) {
        previous->OnFocusLost();
    }
    if (dragTarget_) dragTarget_->OnGrab();
    if (!pressed_) return;
    pressed_->pressed_ = true;
    pressed_->OnPointerDown(MakeEvent());
}

void PointerRouter::Move() {
    if (!dragTarget_->IsInteractable()) return;
    PointerEvent event = MakeEvent();
    if (!dragging_) {
        // Movement below the threshold is not lost: after a press at x 100, 106 does nothing and
        // 112 begins the drag with a delta of 12.
        event.delta = event.position - pressPosition_;
        if (event.delta.Length() < kDragThreshold) return;
        dragging_ = true;
        LetGo();
        dragTarget_->OnBeginDrag(event);
    }
    if (dragTarget_) dragTarget_->OnDrag(event);
}

void PointerRouter::Release() {
    Control* pressed = LetGo();
    Control* dragged = std::exchange(dragTarget_, nullptr);
    if (std::exchange(dragging_, false)) {
        if (dragged) dragged->OnEndDrag(MakeEvent());
    } else if (IfInteractable(pressed) && ControlAt(input_.PointerPosition()) == pressed) {
        pressed->OnClick(MakeEvent());
    }
}

Control* PointerRouter::LetGo() {
    Control* control = std::exchange(pressed_, nullptr);
    if (control) control->pressed_ = false;
    return control;
}

PointerEvent PointerRouter::MakeEvent() const {
    return {input_.PointerPosition(), input_.PointerDelta(), pressPosition_};
}

}  // namespace rt
