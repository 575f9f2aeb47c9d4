#pragma once

#include "runtime/render/Screen.h"

// The measures of the screen's safe area.
namespace lark::ScreenSize {

inline float ScreenWidth() {
    return rt::Screen::Current().safeArea.width;
}
inline float ScreenHeight() {
    return rt::Screen::Current().safeArea.height;
}

// Not offset by where the safe area begins.
inline rt::Vec2 ScreenCenter() {
    return {ScreenWidth() * 0.5f, ScreenHeight() * 0.5f};
}

// The quarter, clockwise from 0 at the upper left. The centre lines count as right and as lower.
inline int GetWhereAmIOnScreen(rt::Vec2 point) {
    const rt::Vec2 center = ScreenCenter();
    const bool upper = point.y > center.y;
    if (point.x < center.x) return upper ? 0 : 3;
    return upper ? 1 : 2;
}

}  // namespace lark::ScreenSize
