#pragma once

#include <filesystem>
#include <string>

#include "runtime/sdl/Screenshot.h"

namespace rt {
class Runtime;
namespace sdl {
class Window;
}
}  // namespace rt

namespace lark::test {

// Pictures of the game drawn off-screen for a person to look at: into $LARKSPIRE_SHOTS when it is
// set, else into the folder given. Each must show more than a plain screen, so that a scene or a
// popup that draws nothing fails the test.
class OffscreenShots {
public:
    explicit OffscreenShots(const std::filesystem::path& fallback);

    // Draws the runtime's frames. Again after a restart, which makes a new runtime.
    void Open(rt::Runtime& runtime);
    // Writes the last frame to NAME.png.
    void Shoot(const std::string& name) const;
    // The last frame, to look into, and kept as NAME.png.
    rt::sdl::Screenshot Capture() const;
    [[nodiscard]] bool Keep(const rt::sdl::Screenshot& shot, const std::string& name) const;

private:
    std::filesystem::path folder_;
    rt::sdl::Window* window_ = nullptr;
};

}  // namespace lark::test
