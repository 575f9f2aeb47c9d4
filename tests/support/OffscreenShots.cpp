#include "tests/support/OffscreenShots.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/core/Runtime.h"
#include "runtime/sdl/Window.h"

namespace lark::test {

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

void OffscreenShots::Shoot(const std::string& name) const {
    ASSERT_NE(window_, nullptr) << name;
    const rt::sdl::Screenshot shot = Capture();
    ASSERT_TRUE(Keep(shot, name)) << name;
    int lit = 0;
    for (int y = 0; y < shot.height; y += 8) {
        for (int x = 0; x < shot.width; x += 8) lit += shot.At(x, y) != shot.At(0, 0);
    }
    EXPECT_GT(lit, 50) << name << " shows nearly nothing";
}

}  // namespace lark::test
