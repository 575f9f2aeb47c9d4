#pragma once

#include <string_view>

#include "runtime/ui/Canvas.h"

namespace rt {

struct PointerEvent {
    Vec2 position;  // Screen pixels.
    Vec2 delta;     // Since the last event; in the first drag event, since the press.
    Vec2 pressPosition;
};

// An element that answers the pointer over its own rectangle and over the elements below it. The
// pointer goes to the control nearest above the front-most element hit, and to nothing else; if
// that control is not interactable, it is swallowed.
class Control : public UiElement {
public:
    bool interactable = true;

    // Also asks whether it is active and enabled, and the canvas groups above it.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }
    // Multiplies the colours of everything on and below its object.
    virtual Color Tint() const { return kWhite; }

protected:
    // The usual Tint: darker while pressed, grey while not `interactable`.
    Color FeedbackTint() const;

private:
    friend class PointerRouter;

    virtual void OnPointerDown(const PointerEvent&) {}
    // Released over the control it was pressed on, without a drag in between.
    virtual void OnClick(const PointerEvent&) {}

    // A drag goes to the nearest control that takes drags: a list scrolls from its buttons too.
    virtual bool TakesDrags() const { return false; }
    virtual void OnGrab() {}  // The press that may become its drag.
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}

    // The control pressed last has the keyboard.
    virtual void OnText(std::string_view /*typed*/) {}
    virtual void OnFocusLost() {}

    bool pressed_ = false;
};

// Invisible, and swallows the pointer. Without a RectTransform it covers its parent.
class Blocker final : public Control {};

}  // namespace rt
