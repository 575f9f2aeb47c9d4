#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/sdl/Screenshot.h"

namespace rt {
class GameObject;
class Runtime;
namespace sdl {
class Window;
}
}  // namespace rt

namespace lark::test {

// Pictures of the game drawn off-screen for a person to look at: into $LARKSPIRE_SHOTS when it is
// set, else into the folder given. Each names the parts it must show, so that a scene or a popup
// that draws nothing, or draws something else where a part belongs, fails the test.
class OffscreenShots {
public:
    explicit OffscreenShots(const std::filesystem::path& fallback);

    // Draws the runtime's frames. Again after a restart, which makes a new runtime.
    void Open(rt::Runtime& runtime);
    // Writes the last frame to NAME.png. Each of `regions` is a plain box (a panel, a button),
    // opaque or nearly, that must fill at least a quarter of the middle of its rectangle on the
    // screen with its own colour.
    void Shoot(const std::string& name, const std::vector<const rt::GameObject*>& regions) const;
    // The last frame, to look into, and kept as NAME.png.
    rt::sdl::Screenshot Capture() const;
    [[nodiscard]] bool Keep(const rt::sdl::Screenshot& shot, const std::string& name) const;
    // The check of `Shoot` for one region of a frame.
    static void ExpectShows(const rt::sdl::Screenshot& shot, const std::string& name,
                            const rt::GameObject* region);

private:
    std::filesystem::path folder_;
    rt::sdl::Window* window_ = nullptr;
};

}  // namespace lark::test
