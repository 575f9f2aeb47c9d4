#include "tests/support/OffscreenShots.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/art/Picture.h"
#include "runtime/core/Runtime.h"
#include "runtime/sdl/Window.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Layout.h"

namespace lark::test {
namespace {

// Smoothing and the software renderer's rounding move a channel by a few steps.
constexpr int kTolerance = 12;

bool Near(const rt::art::Rgba& seen, const rt::art::Rgba& wanted, int tolerance) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(static_cast<int>(seen[c]) - static_cast<int>(wanted[c])) > tolerance) {
            return false;
        }
    }
    return true;
}

}  // namespace

OffscreenShots::OffscreenShots(const std::filesystem::path& fallback) : folder_(fallback) {
    if (const char* folder = std::getenv("LARKSPIRE_SHOTS")) folder_ = folder;
    std::filesystem::create_directories(folder_);
}

void OffscreenShots::Open(rt::Runtime& runtime) {
    window_ = &runtime.AddSystem<rt::sdl::Window>(rt::sdl::WindowOptions{"Shots", 540, 960, true});
}

rt::sdl::Screenshot OffscreenShots::Capture() const {
    return window_ ? window_->Capture() : rt::sdl::Screenshot{};
}

bool OffscreenShots::Keep(const rt::sdl::Screenshot& shot, const std::string& name) const {
    return static_cast<bool>(shot.WritePng(folder_ / (name + ".png")));
}

void OffscreenShots::Shoot(const std::string& name,
                           const std::vector<const rt::GameObject*>& regions) const {
    ASSERT_NE(window_, nullptr) << name;
    ASSERT_NE(regions.size(), 0u) << name << ": name what the picture must show";
    const rt::sdl::Screenshot shot = Capture();
    ASSERT_TRUE(Keep(shot, name)) << name;
    for (const rt::GameObject* region : regions) ExpectShows(shot, name, region);
}

void OffscreenShots::ExpectShows(const rt::sdl::Screenshot& shot, const std::string& name,
                                 const rt::GameObject* region) {
    ASSERT_NE(region, nullptr) << name << ": a part it should show is not in the scene";
    ASSERT_TRUE(region->activeInHierarchy()) << name << ": " << region->name << " is hidden";
    const auto* image = region->Get<rt::Image>();
    ASSERT_TRUE(image && !image->sprite) << name << ": " << region->name << " is no plain box";
    const rt::Layout layout = rt::Layout::Of(*region);
    // What shows through a nearly opaque box moves its colour by at most its share.
    const float opacity = image->color.a * layout.alpha;
    ASSERT_GE(opacity, 0.85f) << name << ": " << region->name << " is see-through";
    const int tolerance = kTolerance + static_cast<int>((1 - opacity) * 255 + 0.5f);
    const rt::art::Rgba wanted = rt::art::ToRgba(image->color);
    // The middle of the rectangle, clear of rounded corners and of what lies on its edges. A
    // quarter of it leaves room for what stands on a panel, and none of it for a wrong colour.
    const rt::Rect bounds = layout.where.ScreenBounds();
    int inside = 0;
    int matching = 0;
    for (float y = bounds.y + bounds.height * 0.2f; y < bounds.y + bounds.height * 0.8f; y += 2) {
        for (float x = bounds.x + bounds.width * 0.2f; x < bounds.x + bounds.width * 0.8f; x += 2) {
            const int px = static_cast<int>(x);
            const int py = static_cast<int>(y);
            if (px < 0 || py < 0 || px >= shot.width || py >= shot.height) continue;
            ++inside;
            matching += Near(shot.At(px, py), wanted, tolerance);
        }
    }
    ASSERT_GT(inside, 10) << name << ": " << region->name << " lies off the screen";
    EXPECT_GE(matching * 4, inside) << name << ": " << region->name << " shows its colour at "
                                    << matching << " of " << inside << " points";
}

}  // namespace lark::test
