#include "runtime/sdl/Window.h"

#include "runtime/core/Error.h"
#include "runtime/input/Input.h"
#include "runtime/render/Renderer.h"
#include "runtime/sdl/SdlPainter.h"

namespace rt::sdl {

namespace {

constexpr std::string_view kOffscreenDriver = "offscreen";

Subsystem StartVideo(bool offscreen) {
    if (offscreen) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffscreenDriver.data(), SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    return Subsystem(SDL_INIT_VIDEO, "start the display");
}

SDL_Window* OpenWindow(const WindowOptions& options) {
    // SDL falls back to this driver by itself, which would leave the game running unseen.
    if (!options.offscreen && SDL_GetCurrentVideoDriver() == kOffscreenDriver) {
        throw Error("Cannot open a window: there is no display");
    }
    SDL_Window* window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width, options.height, SDL_WINDOW_RESIZABLE);
    Require(window, "open a window");
    return window;
}

SDL_Renderer* OpenRenderer(SDL_Window* window, const WindowOptions& options) {
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, options.offscreen ? SDL_RENDERER_SOFTWARE : 0);
    Require(renderer, "draw into the window");
    SDL_RenderSetLogicalSize(renderer, options.width, options.height);
    return renderer;
}

// The middle of the pixel, which SDL counts from the top.
Vec2 ToScreen(int x, int y) {
    return {static_cast<float>(x) + 0.5f,
            static_cast<float>(Screen::Current().height() - y) - 0.5f};
}

void OnKeyDown(SDL_Keycode key, Input& input) {
    if (key == SDLK_BACKSPACE) input.TypeText({Input::kBackspace});
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER) input.TypeText({Input::kEnter});
}

void Deliver(const SDL_Event& event, Runtime& runtime, Input& input) {
    switch (event.type) {
        case SDL_QUIT:
            return runtime.RequestQuit();
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) runtime.SetFocus(true);
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) runtime.SetFocus(false);
            return;
        case SDL_MOUSEMOTION:
            return input.MovePointer(ToScreen(event.motion.x, event.motion.y));
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            return input.PressPointer(ToScreen(event.button.x, event.button.y));
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) input.ReleasePointer();
            return;
        case SDL_KEYDOWN:
            return OnKeyDown(event.key.keysym.sym, input);
        case SDL_KEYUP:
            if (event.key.keysym.sym == SDLK_ESCAPE) input.ReleaseBackKey();
            return;
        case SDL_TEXTINPUT:
            return input.TypeText(event.text.text);
    }
}

}  // namespace

struct Window::Devices {
    explicit Devices(const WindowOptions& options)
        : video(StartVideo(options.offscreen)),
          window(OpenWindow(options)),
          renderer(OpenRenderer(window.get(), options)),
          painter(*renderer, options.height) {}

    Subsystem video;
    Handle<SDL_Window, SDL_DestroyWindow> window;
    Handle<SDL_Renderer, SDL_DestroyRenderer> renderer;
    SdlPainter painter;
};

Window::Window(const WindowOptions& options) : devices_(std::make_unique<Devices>(options)) {
    Screen::Current().Resize(options.width, options.height);
}

Window::~Window() = default;

void Window::OnFrameBegin() {
    Input& input = Input::Current();
    for (SDL_Event event; SDL_PollEvent(&event);) Deliver(event, Runtime::Current(), input);
    // Both do nothing unless the setting changes.
    Screen::Current().neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

void Window::OnFrameEnd() {
    DrawScene(devices_->painter);
    SDL_RenderPresent(devices_->renderer.get());
}

Screenshot Window::Capture() {
    SDL_Renderer* renderer = devices_->renderer.get();
    Screenshot shot{Screen::Current().width(), Screen::Current().height()};
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);

    // Destroying the texture makes the window the target again.
    const Texture target(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888,
                                           SDL_TEXTUREACCESS_TARGET, shot.width, shot.height));
    Require(target && SDL_SetRenderTarget(renderer, target.get()) == 0, "take a screenshot");
    DrawScene(devices_->painter);
    Require(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot.pixels.data(),
                                 shot.width * 4) == 0,
            "read the screenshot");
    return shot;
}

}  // namespace rt::sdl
