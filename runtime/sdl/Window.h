#pragma once

#include <memory>
#include <string>

#include "runtime/core/Runtime.h"
#include "runtime/render/Screen.h"
#include "runtime/sdl/Handles.h"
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
// At a scale other than one the frame is drawn at the screen's size and shown as one picture:
// parts scaled apart would meet at edges rounded apart, and leave thin seams.
class Window final : public FrameSystem {
public:
    // Throws rt::Error when there is no display or no font.
    explicit Window(const WindowOptions& options);
    ~Window() override;

    // Draws the scene as it stands, at the screen's size.
    Screenshot Capture();

    // For tests and tools that resize the window or read what it shows.
    SDL_Window& native();

private:
    struct Devices;

    void OnFrameBegin() override;
    void OnFrameEnd() override;
    // The texture to draw this frame into, or null to draw straight into the window.
    SDL_Texture* FrameTarget();
    void ShowFrame();

    std::unique_ptr<Devices> devices_;
};

}  // namespace rt::sdl
