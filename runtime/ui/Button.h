#pragma once

#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"
#include "runtime/ui/Control.h"

namespace rt {

class Button final : public Control {
public:
    Event<> onClick;

    // As if the player had: nothing unless it is interactable.
    void Click() {
        if (IsInteractable()) onClick.Invoke();
    }

    Color Tint() const override { return FeedbackTint(); }

private:
    void OnClick(const PointerEvent&) override { Click(); }
};

class Toggle final : public Control {
public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetOn(bool on);
    // An object that is active exactly while the toggle is on.
    void SetCheckMark(GameObject& mark);

    Color Tint() const override { return FeedbackTint(); }

private:
    void OnClick(const PointerEvent&) override { SetOn(!isOn_); }

    Ref<GameObject> checkMark_;
    bool isOn_ = false;
};

// Invisible; reports taps. Without a RectTransform it covers its parent.
class TapArea final : public Control {
public:
    Event<const PointerEvent&> onTap;

private:
    void OnClick(const PointerEvent& event) override { onTap.Invoke(event); }
};

// Invisible; reports drags.
class DragArea final : public Control {
public:
    Event<const PointerEvent&> onBeginDrag;
    Event<const PointerEvent&> onDrag;
    Event<const PointerEvent&> onEndDrag;

private:
    bool TakesDrags() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override { onBeginDrag.Invoke(event); }
    void OnDrag(const PointerEvent& event) override { onDrag.Invoke(event); }
    void OnEndDrag(const PointerEvent& event) override { onEndDrag.Invoke(event); }
};

}  // namespace rt
