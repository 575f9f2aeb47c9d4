#pragma once

#include "runtime/core/Runtime.h"
#include "runtime/render/Geometry.h"

namespace rt {

// Screen positions are in pixels from the lower left corner.
class Screen final : public FrameSystem {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static Screen& Current() { return Runtime::Current().System<Screen>(); }

    int width() const { return static_cast<int>(size_.x); }
    int height() const { return static_cast<int>(size_.y); }
    Vec2 size() const { return size_; }
    float aspect() const { return size_.x / size_.y; }
    // Also makes the whole screen the safe area.
    void Resize(int width, int height) {
        size_ = {static_cast<float>(width), static_cast<float>(height)};
        safeArea = {0, 0, size_.x, size_.y};
    }

    // The part that no notch or rounded corner hides.
    Rect safeArea{0, 0, kDefaultWidth, kDefaultHeight};
    // Keeps the display from dimming and sleeping.
    bool neverSleep = false;

private:
    Vec2 size_{kDefaultWidth, kDefaultHeight};
};

}  // namespace rt
