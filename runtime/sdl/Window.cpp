#include "runtime/sdl/Window.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "runtime/core/Error.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/Renderer.h"
#include "runtime/sdl/SdlPainter.h"

namespace rt::sdl {

namespace {

constexpr std::string_view kOffscreenDriver = "offscreen";

// The driver is chosen when the display starts; the forced one is let go then, so that a window
// opened later in the same process finds the display again.
struct ForcedDriver {
    explicit ForcedDriver(bool offscreen) : forced(offscreen) {
        if (forced) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, kOffscreenDriver.data(),
                                    SDL_HINT_OVERRIDE);
        }
    }
    ~ForcedDriver() {
        if (forced) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }
    ForcedDriver(const ForcedDriver&) = delete;
    ForcedDriver& operator=(const ForcedDriver&) = delete;

    bool forced;
};

Subsystem StartVideo(bool offscreen) {
    const ForcedDriver driver(offscreen);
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

// Without a graphics card, OpenGL is drawn by the processor on many threads and costs several
// times what SDL's own software renderer does. Unknown systems are taken to have one.
bool HasGraphicsCard() {
#ifdef __linux__
    std::error_code error;
    for (const char* folder : {"/dev/dri", "/dev"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("renderD") || name.starts_with("card") ||
                name.starts_with("nvidia")) {
                return true;
            }
        }
    }
    return false;
#else
    return true;
#endif
}

// An OpenGL that names a rasterizer of the processor, as under a virtual display.
bool DrawsWithProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) {
        return false;
    }
    if (!std::string_view(info.name).starts_with("opengl")) return false;
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kRendererName = 0x1F01;
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kRendererName) : nullptr;
    if (!name) return false;
    const std::string_view text(reinterpret_cast<const char*>(name));
    return std::ranges::any_of(
        std::array{"llvmpipe", "softpipe", "Software", "SwiftShader"},
        [&](std::string_view soft) { return text.find(soft) != std::string_view::npos; });
}

// SDL would show the window's pixels through OpenGL otherwise.
SDL_Renderer* OpenSoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

SDL_Renderer* OpenRenderer(SDL_Window* window, const WindowOptions& options) {
    // The player's own choice, through SDL's variable, comes first.
    const bool software =
        options.offscreen || (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && !HasGraphicsCard());
    SDL_Renderer* renderer =
        software ? OpenSoftwareRenderer(window) : SDL_CreateRenderer(window, -1, 0);
    if (renderer && !software && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) &&
        DrawsWithProcessor(renderer)) {
        SDL_DestroyRenderer(renderer);
        renderer = OpenSoftwareRenderer(window);
    }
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

// Whether the window's picture may have been lost or stretched, and needs drawing again.
bool AsksForPicture(const SDL_Event& event) {
    if (event.type == SDL_RENDER_TARGETS_RESET || event.type == SDL_RENDER_DEVICE_RESET) {
        return true;
    }
    if (event.type != SDL_WINDOWEVENT) return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            return true;
    }
    return false;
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
          painter(*renderer, options.height),
          width(options.width),
          height(options.height) {}

    Subsystem video;
    Handle<SDL_Window, SDL_DestroyWindow> window;
    Handle<SDL_Renderer, SDL_DestroyRenderer> renderer;
    SdlPainter painter;
    int width;
    int height;
    // The frame at the screen's size, while the window is scaled; goes before the renderer.
    Texture frame;
    bool noFrameTexture = false;  // Once it could not be made: draws straight into the window.
    // What the window shows, unless `stale`.
    DrawList shown;
    bool stale = true;
};

Window::Window(const WindowOptions& options) : devices_(std::make_unique<Devices>(options)) {
    Screen::Current().Resize(options.width, options.height);
}

Window::~Window() = default;

void Window::OnFrameBegin() {
    Input& input = Input::Current();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (AsksForPicture(event)) devices_->stale = true;
        if (event.type == SDL_RENDER_DEVICE_RESET) devices_->frame.reset();
        Deliver(event, Runtime::Current(), input);
    }
    // Both do nothing unless the setting changes.
    Screen::Current().neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

// A frame that looks like the last one is neither drawn nor presented: most frames of a waiting
// board, and every frame behind a still popup.
void Window::OnFrameEnd() {
    DrawList frame;
    DrawScene(frame);
    if (frame == devices_->shown && !devices_->stale) return;
    SDL_Texture* target = FrameTarget();
    frame.Replay(devices_->painter);
    if (target) ShowFrame();
    SDL_RenderPresent(devices_->renderer.get());
    devices_->shown = std::move(frame);
    devices_->stale = false;
}

SDL_Texture* Window::FrameTarget() {
    SDL_Renderer* renderer = devices_->renderer.get();
    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer, &scaleX, &scaleY);
    if ((scaleX == 1 && scaleY == 1) || devices_->noFrameTexture) {
        devices_->frame.reset();
        return nullptr;
    }
    if (!devices_->frame) {
        Uint32 format = SDL_GetWindowPixelFormat(devices_->window.get());
        if (SDL_BITSPERPIXEL(format) != 32 || SDL_ISPIXELFORMAT_ALPHA(format)) {
            format = SDL_PIXELFORMAT_RGB888;
        }
        devices_->frame.reset(SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET,
                                                devices_->width, devices_->height));
    }
    SDL_Texture* target = devices_->frame.get();
    if (!target || SDL_SetRenderTarget(renderer, target) != 0) {
        LogWarning("Cannot draw the scaled window in one piece, so thin seams may show: {0}",
                   SDL_GetError());
        devices_->frame.reset();
        devices_->noFrameTexture = true;
        return nullptr;
    }
    return target;
}

// One copy, smoothed, into the middle of the window; the bars beside it stay black.
void Window::ShowFrame() {
    SDL_Renderer* renderer = devices_->renderer.get();
    SDL_Texture* picture = devices_->frame.get();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
}

SDL_Window& Window::native() {
    return *devices_->window;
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
