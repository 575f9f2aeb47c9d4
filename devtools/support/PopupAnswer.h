#pragma once

#include <functional>
#include <string>

namespace lark::devtools {

// A tap on a popup's button, written "LevelFailSlidePopup: No thanks": the button "No thanks" of
// the popup made from that template. ", stays" at the end says that the tap changes nothing on the
// screen.
struct PopupAnswer {
    std::string popup;
    std::string button;
    bool stays = false;

    // Throws rt::Error for a text of another shape.
    static PopupAnswer Parse(const std::string& text);
    std::string ToText() const;
};

// Whether the level's input takes touches: the turn is over and the input is open.
bool InputTakesTouches();

// Waits for the popup, taps its button through the real pointer as a finger would, and returns
// once the player may swap, another popup waits, or the level scene has been left or loaded anew.
// `beforeTap` runs once the button takes taps, just before the tap. Throws rt::Error when the
// popup never opens, has no such button, or the tap leads nowhere.
void AnswerPopup(const PopupAnswer& answer, const std::function<void()>& beforeTap = {});

}  // namespace lark::devtools
