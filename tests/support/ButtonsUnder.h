#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/core/World.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Layout.h"

namespace lark::test {

// The buttons on screen that lie under `cover` (a banner, say), by name. A button inside the
// cover itself does not count, nor the part of one that a mask hides.
inline bool IsWithin(const rt::GameObject& object, const rt::GameObject& root) {
    for (const rt::GameObject* at = &object; at; at = at->parent()) {
        if (at == &root) return true;
    }
    return false;
}

inline std::vector<std::string> ButtonsUnder(const rt::GameObject& cover) {
    const rt::Rect over = rt::Layout::Of(cover).where.ScreenBounds();
    std::vector<std::string> under;
    for (const rt::Button* button : rt::World::Current().FindAll<rt::Button>()) {
        const rt::GameObject& object = button->gameObject();
        if (!object.activeInHierarchy() || IsWithin(object, cover)) continue;
        const rt::Layout layout = rt::Layout::Of(object);
        rt::Rect at = layout.where.ScreenBounds();
        if (layout.clip) {  // Only the part that shows can be tapped.
            const rt::Rect& clip = *layout.clip;
            const float left = std::max(at.x, clip.x), bottom = std::max(at.y, clip.y);
            const float right = std::min(at.x + at.width, clip.x + clip.width);
            const float top = std::min(at.y + at.height, clip.y + clip.height);
            at = {left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom)};
        }
        const bool overlaps = at.x < over.x + over.width && over.x < at.x + at.width &&
                              at.y < over.y + over.height && over.y < at.y + at.height;
        if (overlaps) under.push_back(object.name);
    }
    return under;
}

}  // namespace lark::test
