#pragma once

#include <memory>
#include <string>

#include "runtime/core/Runtime.h"
#include "runtime/render/Screen.h"
#include "runtime/sdl/Screenshot.h"

namespace rt::sdl {

struct WindowOptions {
    std::string title;
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    // Draws into memory with the processor: needs no display, and gives the same pixels everywhere.
    bool offscreen = false;
};

// Feeds the mouse, the keys, focus changes and the close button to the runtime at the start of
// every frame, and draws the scene at its end. Add it before anything uses rt::Input, or input is a
// frame late. Resizing the window scales the picture; the game's screen keeps its size.
class Window final : public FrameSystem {
public:
    // Throws rt::Error when there is no display or no font.
    explicit Window(const WindowOptions& options);
    ~Window() override;

    // Draws the scene as it stands, at the screen's size.
    Screenshot Capture();

private:
    struct Devices;

    void OnFrameBegin() override;
    void OnFrameEnd() override;

    std::unique_ptr<Devices> devices_;
};

}  // namespace rt::sdl
