/*
 * Records paint calls as steps that hold their own copies of the arguments, so a list can be
 * replayed after the caller's values are gone. Two lists are equal when they hold equal steps in
 * the same order, which makes the order of calls part of the comparison.
 */
#include "runtime/render/DrawList.h"

namespace rt {

// Only adds a step, like the other calls: what was recorded before stays in the list.
void DrawList::Clear(Color color) {
    steps_.emplace_back(ClearStep{color});
}

void DrawList::SetClip(const std::optional<Rect>& clip) {
    // An empty clip is recorded as well, since on replay it is what ends the one before.
    steps_.emplace_back(ClipStep{clip});
}

void DrawList::DrawSprite(const Placement& where, const Sprite& sprite, Color tint) {
    steps_.emplace_back(SpriteStep{where, sprite, tint});
}

void DrawList::DrawBox(const Placement& where, float cornerRadius, Color color) {
    steps_.emplace_back(BoxStep{where, cornerRadius, color});
}

void DrawList::DrawImage(const Placement& where, const ImagePixels& image, Color tint) {
    steps_.emplace_back(ImageStep{where, image, tint});
}

void DrawList::DrawText(const Placement& where, const std::string& text, const TextStyle& style,
                        Color color) {
    steps_.emplace_back(TextStep{where, text, style, color});
}

void DrawList::Replay(Painter& painter) const {
    for (const Step& step : steps_) {
        // Each kind of step compiles only its own branch, as the others would name fields it
        // lacks. A new kind needs a branch here, or replay would pass over it in silence.
        std::visit(
            [&painter]<class T>(const T& s) {
                if constexpr (std::is_same_v<T, ClearStep>) painter.Clear(s.color);
                if constexpr (std::is_same_v<T, ClipStep>) painter.SetClip(s.clip);
                if constexpr (std::is_same_v<T, SpriteStep>) {
                    painter.DrawSprite(s.where, s.sprite, s.tint);
                }
                if constexpr (std::is_same_v<T, BoxStep>) {
                    painter.DrawBox(s.where, s.cornerRadius, s.color);
                }
                if constexpr (std::is_same_v<T, ImageStep>) {
                    painter.DrawImage(s.where, s.image, s.tint);
                }
                if constexpr (std::is_same_v<T, TextStep>) {
                    painter.DrawText(s.where, s.text, s.style, s.color);
                }
            },
            step);
    }
}

}  // namespace rt
