/*
 * Edits one line of UTF-8 text: OnText cuts the typed input into whole characters, Type applies
 * them one by one, and SetText stores a change and reports it only if the text differs.
 */
#include "runtime/ui/InputField.h"

#include <algorithm>
#include <utility>

#include "runtime/input/Input.h"

namespace rt {

namespace {

constexpr float kCornerRadius = 12;

// UTF-8 continuation bytes begin with the bits 10, so every other byte starts a character: of C3
// A9, only C3 does.
bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

std::string WithoutLastCharacter(std::string text) {
    while (!text.empty()) {
        const bool whole = StartsCharacter(text.back());
        text.pop_back();
        if (whole) break;
    }
    return text;
}

}  // namespace

void InputField::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    onValueChanged.Invoke(text_);
}

void InputField::OnText(std::string_view typed) {
    // editing_ is checked again before each character, so input behind an Enter is dropped.
    for (auto next = typed.begin(); editing_ && next != typed.end();) {
        const auto start = next;
        next = std::find_if(start + 1, typed.end(), StartsCharacter);
        Type({start, next});
    }
}

void InputField::Type(std::string_view character) {
    const char first = character.front();
    if (first == Input::kEnter) return EndEdit();
    if (first == Input::kBackspace) return SetText(WithoutLastCharacter(text_));
    if (digitsOnly && (first < '0' || first > '9')) return;
    if (characterLimit > 0 && std::ranges::count_if(text_, StartsCharacter) >= characterLimit)
        return;
    SetText(text_ + std::string(character));
}

// The flag falls before the event, so the loss of focus after an Enter does not report a second
// end.
void InputField::EndEdit() {
    if (std::exchange(editing_, false)) onEndEdit.Invoke(text_);
}

void InputField::Draw(Painter& painter, const Placement& where, Color tint) const {
    painter.DrawBox(where, kCornerRadius, background * tint);
    if (editing_ || !text_.empty()) {
        painter.DrawText(where, editing_ ? text_ + "|" : text_, style, color * tint);
    } else {
        painter.DrawText(where, placeholder, style, color.WithAlpha(color.a * 0.4f) * tint);
    }
}

}  // namespace rt
