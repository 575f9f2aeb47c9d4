/*
 * Tweens a text from one whole number to another, and can cut the count short. Play and Skip both
 * kill the text's tween first, so an older count cannot write over the new number.
 */
#include "framework/display/NumberAutoCountEffect.h"

#include <cmath>
#include <string>

#include "runtime/tween/Tween.h"
#include "runtime/ui/Text.h"

namespace lark {

void NumberAutoCountEffect::Play(int startNum, int endNum, float durationSec,
                                 rt::Delegate<> OnComplete) {
    // Replaces any earlier callback, even with the empty default, and Skip calls it.
    AllComplete = OnComplete;
    rt::Text& text = *targetText;
    rt::tween::Kill(text);
    // In doubles: a float would miss the last digits of a large score.
    const auto show = [&text, startNum, endNum](float share) {
        text.text = std::to_string(std::llround(std::lerp(startNum, endNum, double{share})));
    };
    rt::tween::Custom(&text, durationSec, show).OnComplete(OnComplete);
}

void NumberAutoCountEffect::Skip() {
    rt::tween::Kill(*targetText);
    targetText->text = std::to_string(endNum_);
    AllComplete();
}

}  // namespace lark
