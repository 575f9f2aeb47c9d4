/*
 * Finds the text for a tutorial key in the localized texts first, then in a small built-in English
 * table.
 */
#include "level_ui/tutorial/TutorialTexts.h"

#include "services/texts/LocalizationText.h"

namespace lark {
namespace {

struct Line {
    std::string_view key;
    std::string_view english;
};

constexpr Line kShipped[] = {
    {"Tutorial_Match3", "Swap these two pieces to line up three of a colour!"},
    {"Tutorial_Goal", "Collect the pieces shown at the top before your moves run out. Tap to play!"},
    {"Tutorial_MakeRocket", "Line up four in a row to make a rocket!"},
    {"Tutorial_Rocket", "A rocket clears its whole line. Match it, or swap it with another special!"},
    {"Tutorial_Items", "Stuck? Your items break pieces for you: tap one, then tap the board."},
};

}  // namespace

std::string TutorialText(std::string_view key) {
    std::string text = LocalizationText::GetText(key);
    // A result equal to the key counts as not found. A key in neither table comes back as it is,
    // so the step then shows the key itself.
    if (text != key) return text;
    for (const Line& line : kShipped) {
        if (line.key == key) return std::string(line.english);
    }
    return text;
}

}  // namespace lark
