#pragma once

#include <string>

#include "runtime/core/Event.h"
#include "runtime/render/Painter.h"
#include "runtime/ui/Control.h"

namespace rt {

// One line of text. A press starts the editing; Enter or a press elsewhere ends it.
class InputField final : public Control {
public:
    std::string placeholder;  // Shown faintly while the field is empty.
    int characterLimit = 0;   // For typing; 0 is none.
    bool digitsOnly = false;
    TextStyle style;
    Color color = kBlack;
    Color background = kWhite;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    bool editing() const { return editing_; }

    void Draw(Painter& painter, const Placement& where, Color tint) const override;

private:
    void OnPointerDown(const PointerEvent&) override { editing_ = true; }
    void OnText(std::string_view typed) override;
    void OnFocusLost() override { EndEdit(); }
    void OnDisable() override { editing_ = false; }

    void Type(std::string_view character);
    void EndEdit();

    std::string text_;
    bool editing_ = false;
};

}  // namespace rt
