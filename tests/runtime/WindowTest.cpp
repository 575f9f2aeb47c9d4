/*
 * Draws small scenes through a real SDL window system and checks the resulting pixels, mostly at
 * positions worked out by hand. A capture gives the picture at the canvas's own size, with y
 * counted up from the bottom, while the scaling test reads SDL's window surface, whose rows run
 * down from the top. Other tests push SDL events and look at what reaches the runtime after the
 * next frames. The last test stands outside the fixture because it has to create its own runtimes
 * and windows in turn.
 */
#include "runtime/sdl/Window.h"

#include <SDL.h>

#include <cstdlib>
#include <limits>

#include "platform/files/Files.h"
#include "platform/image/Png.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Particles.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Layout.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using rt::art::Rgba;
using rt::sdl::Screenshot;
namespace ui = rt::ui;

constexpr Rgba kBackground{0, 0, 0, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};

// 200x200 pixels: a world unit is 50 of them, a canvas unit is one.
class WindowTest : public RuntimeTest {
protected:
    WindowTest() {
        // This is half the height of the view, so 4 world units span the 200 pixels.
        rt::Camera::Main().orthographicSize = 2;
        rt::Camera::Main().background = rt::kBlack;
        root.Get<rt::Canvas>()->referenceSize = {200, 200};
    }

    rt::SpriteRenderer& AddSprite(std::string name, rt::Vec3 at = {}) {
        auto& renderer = Spawn<rt::SpriteRenderer>();
        renderer.sprite = {"Blocks", std::move(name)};
        renderer.gameObject().localPosition = at;
        return renderer;
    }

    // The smallest rectangle that holds every pixel of that colour.
    static rt::Rect BoundsOf(Rgba color, const Screenshot& shot) {
        // The bounds start inside out, so the first match sets all four. Right and top lie one
        // past the last pixel, which makes width and height counts. Without a match a 200x200 shot
        // gives {200, 200, -200, -200}. Colours must be equal in full, so blended edge pixels do
        // not count.
        int left = shot.width, bottom = shot.height, right = 0, top = 0;
        for (int y = 0; y < shot.height; ++y) {
            for (int x = 0; x < shot.width; ++x) {
                if (shot.At(x, y) != color) continue;
                left = std::min(left, x);
                bottom = std::min(bottom, y);
                right = std::max(right, x + 1);
                top = std::max(top, y + 1);
            }
        }
        return {float(left), float(bottom), float(right - left), float(top - bottom)};
    }

    // Returns void because ASSERT_EQ may only be used in a function that does. SDL_PushEvent gives
    // 1 when the event was queued, 0 when a filter dropped it.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    // Members are initialised in the order they are declared: the window system is there before
    // the canvas, and both before the constructor's body uses them.
    rt::sdl::Window& window =
        runtime().AddSystem<rt::sdl::Window>(rt::sdl::WindowOptions{"Test", 200, 200, true});
    rt::GameObject& root = ui::AddCanvas("Canvas").gameObject();
};

TEST_F(WindowTest, DrawsSpritesATextAndAButton) {
    AddSprite("square", {-1, 1, 0}).color = {1, 0, 0, 1};
    AddSprite("square", {1, 1, 0}).color = {0, 1, 0, 0.5f};
    AddSprite("b1", {0, 1, 0});
    ui::AddButton(root, "Ok", {{0, -50}, {120, 70}}, "OK", {0, 0, 1, 1});

    const Screenshot shot = window.Capture();
    // World (-1, 1) is pixel (50, 150), and the square reaches 25 pixels to each side of it.
    EXPECT_EQ(BoundsOf(kRed, shot), (rt::Rect{25, 125, 50, 50}));
    EXPECT_NEAR(shot.At(150, 150)[1], 128, 2);
    EXPECT_GT(shot.At(100, 150)[2], shot.At(100, 150)[0] + 80) << "b1 is blue";
    // This pixel lies in b1's 50-pixel square but over 30 pixels from its centre, so a round
    // sprite leaves it black.
    EXPECT_EQ(shot.At(77, 173), kBackground) << "and round";

    EXPECT_EQ(BoundsOf({0, 0, 255, 255}, shot), (rt::Rect{40, 15, 120, 70}));
    EXPECT_EQ(shot.At(41, 16), kBackground) << "the button's corners are round";
    EXPECT_LT(Distance(BoundsOf(kWhite, shot).center(), {100, 50}), 3) << "the label";
}

TEST_F(WindowTest, TurnsAndFlipsSprites) {
    rt::SpriteRenderer& arrow = AddSprite("arrow");
    // Takes a new picture for each question and compares two opposite pixels: the one on the side
    // pointed to must be bright, its mirror image dark.
    const auto pointsTo = [&](int x, int y) {
        const Screenshot shot = window.Capture();
        return shot.At(100 + x, 100 + y)[0] > 200 && shot.At(100 - x, 100 - y)[0] < 50;
    };
    EXPECT_TRUE(pointsTo(0, -6));
    arrow.flipY = true;
    EXPECT_TRUE(pointsTo(0, 6));
    // The flip comes before the rotation: the arrow flipped to point up turns left. Rotated first,
    // it would point right, and a vertical flip would leave it so.
    arrow.gameObject().localRotation = 90;
    EXPECT_TRUE(pointsTo(-6, 0));
    arrow.flipY = false;
    arrow.flipX = true;
    EXPECT_TRUE(pointsTo(6, 0));
}

TEST_F(WindowTest, TextsAlignWrapAndHaveOutlines) {
    rt::Text& text = ui::AddText(root, "Text", {.size = {100, 100}}, "HH", 24);
    text.style.alignment = rt::TextAlignment::Left;
    // The box is 100 wide around the middle, so its left edge is at 50; the tolerance leaves room
    // for the space beside the letter.
    EXPECT_NEAR(BoundsOf(kWhite, window.Capture()).x, 52, 2);

    text.text = "HHH HHH";
    text.style = {24, rt::TextAlignment::Center, 3, {1, 0, 0, 1}};
    const Screenshot shot = window.Capture();
    const rt::Rect letters = BoundsOf(kWhite, shot);
    EXPECT_NEAR(letters.center().x, 100, 1.5);
    EXPECT_GT(letters.height, 40) << "two lines";
    // An outline of 3 adds 3 pixels on the left and 3 on the right.
    EXPECT_EQ(BoundsOf(kRed, shot).width, letters.width + 6);
}

TEST_F(WindowTest, SparksFlyApartAndVanish) {
    auto& particles = Spawn<rt::Particles>();
    particles.duration = 0.2f;
    particles.Play();
    RunFrames(5);
    EXPECT_GT(BoundsOf(kWhite, window.Capture()).width, 50);
    RunFrames(7);
    EXPECT_THAT(window.Capture().pixels, ::testing::Each(kBackground));
}

TEST_F(WindowTest, MasksClipAndGroupsFade) {
    rt::GameObject& mask = ui::AddRect(root, "Mask", {{10, 30}, {40, 20}});
    mask.Add<rt::RectMask>();
    ui::AddPanel(mask, "Large", {.size = {500, 500}}, {1, 0, 0, 1}, 0);
    // The mask's centre is (110, 130), so 40 by 20 gives 90 to 130 and 120 to 140, however large
    // the panel inside is.
    EXPECT_EQ(BoundsOf(kRed, window.Capture()), (rt::Rect{90, 120, 40, 20}));

    root.Add<rt::CanvasGroup>().alpha = 0.5f;
    EXPECT_NEAR(window.Capture().At(100, 130)[0], 128, 2);

    // An empty mask must hide everything and not be taken for no mask.
    mask.Get<rt::RectTransform>()->sizeDelta = {0, 0};
    EXPECT_THAT(window.Capture().pixels, ::testing::Each(kBackground));
}

TEST_F(WindowTest, NonsenseIsDrawnNeutrallyOrNotAtAllAndLoggedOnce) {
    AddSprite("what\xff");
    // A NaN position, a huge scale and a scale of zero must each get through drawing without
    // upsetting the rest of the frame.
    AddSprite("b1").gameObject().localPosition.x = std::numeric_limits<float>::quiet_NaN();
    AddSprite("b1").gameObject().localScale = rt::Vec3::All(1e30f);
    AddSprite("b1").gameObject().localScale = rt::Vec3::All(0);
    ui::AddText(root, "Negative", {}, "text", -5);
    ui::AddText(root, "Tiny", {}, "text", 0.01f);
    ui::AddText(root, "Blank", {}, "\n");
    RunFrames(3);

    EXPECT_NE(window.Capture().At(100, 85), kBackground);
    // Several frames have run by now, so a message logged once a frame would be counted more than
    // once.
    EXPECT_EQ(std::ranges::count(logLines, "Unknown sprite: what\xff"), 1);
    EXPECT_EQ(std::ranges::count(logLines, "Unknown font size: -5"), 1);
}

TEST_F(WindowTest, AScreenshotReadsBackAsItWasDrawn) {
    // Off centre in both directions, so a picture flipped either way would not compare equal.
    AddSprite("b5", {1, 1, 0});
    const Screenshot shot = window.Capture();
    const std::filesystem::path path = temp.path() / "shot.png";
    ASSERT_TRUE(shot.WritePng(path));
    // The parent of this path is a file, so writing must fail, and report it by returning false.
    EXPECT_FALSE(shot.WritePng(path / "below-a-file.png"));

    const auto image = platform::DecodePng(*platform::ReadFile(path));
    ASSERT_TRUE(image) << image.error();
    // Checked before the comparison, which reads as many decoded pixels as the screenshot has and
    // would otherwise run past the end.
    ASSERT_EQ(image->rgba.size(), shot.pixels.size() * 4);
    EXPECT_TRUE(std::equal(shot.pixels.begin(), shot.pixels.end(),
                           reinterpret_cast<const Rgba*>(image->rgba.data())));
}

// A rounded panel is drawn in parts, and two panels touch: scaled one by one, their edges would
// round apart and leave lines of background through the red.
TEST_F(WindowTest, AScaledWindowShowsPartsThatTouchWithoutSeams) {
    ui::AddPanel(root, "Rounded", {{0, 30}, {150, 90}}, {1, 0, 0, 1}, 30);
    ui::AddPanel(root, "Left", {{-37.5f, -55}, {75, 50}}, {1, 0, 0, 1}, 0);
    ui::AddPanel(root, "Right", {{37.5f, -55}, {75, 50}}, {1, 0, 0, 1}, 0);

    for (const auto& [width, height] : {std::pair{333, 333}, {275, 290}, {157, 157}}) {
        SDL_SetWindowSize(&window.native(), width, height);
        RunFrames(1);
        // Fetched again for each size, because SDL invalidates the window's surface when the
        // window is resized.
        SDL_Surface* shown = SDL_GetWindowSurface(&window.native());
        ASSERT_TRUE(shown && shown->w == width && shown->h == height &&
                    shown->format->BytesPerPixel == 4);
        ASSERT_EQ(SDL_LockSurface(shown), 0);
        const auto shownAt = [&](int column, int row) {
            Rgba color{};
            // The pitch is a row's length in bytes and may include padding, so it is divided by
            // the 4 bytes of a pixel instead of using the width.
            SDL_GetRGBA(static_cast<const Uint32*>(shown->pixels)[row * shown->pitch / 4 + column],
                        shown->format, &color[0], &color[1], &color[2], &color[3]);
            color[3] = 255;
            return color;
        };
        const auto at = [&](float x, float y) {
            // From the screen's own pixels, centred in the window, to the window's.
            const float scale = std::min(width, height) / 200.0f;
            // At 275x290 the scale is 1.375 and the picture 275 pixels high, so it starts 7.5
            // pixels down; sideways it fills the window.
            return shownAt(static_cast<int>((width - 200 * scale) / 2 + x * scale),
                           static_cast<int>((height - 200 * scale) / 2 + y * scale));
        };
        // Every pixel a screen's pixel inside the panels' edges, counted from the top.
        const auto inside = [](float x, float y) {
            // The distance to the nearest corner centre covers the whole rounded panel: its radius
            // is 30, and 26 keeps clear of the blended edge. The second part spans both lower
            // panels, including x = 100, where they touch.
            const float dx = x - std::clamp(x, 55.0f, 145.0f);
            const float dy = y - std::clamp(y, 55.0f, 85.0f);
            return dx * dx + dy * dy <= 26 * 26 || (x > 27 && x < 173 && y > 132 && y < 178);
        };
        std::vector<std::string> seams;
        // At the largest scale, 1.665, a step of 0.25 is about 0.42 window pixels, so no row or
        // column is skipped.
        for (float y = 20; y < 180; y += 0.25f) {
            for (float x = 20; x < 180; x += 0.25f) {
                if (inside(x, y) && at(x, y) != kRed) seams.push_back(rt::Format("{0},{1}", x, y));
            }
        }
        SDL_UnlockSurface(shown);
        EXPECT_THAT(seams, ::testing::IsEmpty()) << width << "x" << height;
    }
}

TEST_F(WindowTest, DeliversTheMouseEscapeFocusAndClose) {
    int clicks = 0;
    ui::AddButton(root, "Top", {{0, 80}, {40, 40}}, "").onClick.Add({this, [&] { ++clicks; }});
    for (const Uint8 button : {SDL_BUTTON_RIGHT, SDL_BUTTON_LEFT}) {
        // SDL counts y from the top: the button's centre, 80 above the middle, is at 20. The type
        // is the first field of each event struct in the union, so setting it here sets the
        // event's type as well.
        Push({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = button, .x = 100, .y = 20}});
        Push({.button = {.type = SDL_MOUSEBUTTONUP, .button = button, .x = 100, .y = 20}});
    }
    RunFrames(5);
    EXPECT_EQ(clicks, 1);

    Push({.key = {.type = SDL_KEYUP, .keysym = {.sym = SDLK_ESCAPE}}});
    Push({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    Push({.type = SDL_QUIT});
    RunFrames(1);
    EXPECT_TRUE(rt::Input::Current().BackKeyReleased());
    EXPECT_FALSE(runtime().focused());
    EXPECT_TRUE(runtime().quitRequested());
}

// As the benchmarks do: one process draws off-screen first, then in a window.
TEST(WindowDriverTest, AWindowAfterAnOffscreenOneOpensOnTheDisplay) {
    // A display that needs no server, chosen as a player would choose one.
    ASSERT_EQ(setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
    {
        // Keeps SDL running between the two, as the sound device does in the game.
        const rt::sdl::Subsystem events(SDL_INIT_EVENTS, "start the events");
        {
            // The inner block ends this runtime before the second one starts.
            rt::Runtime runtime;
            runtime.AddSystem<rt::sdl::Window>(rt::sdl::WindowOptions{.offscreen = true});
            EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
        }
        rt::Runtime runtime;
        EXPECT_NO_THROW(runtime.AddSystem<rt::sdl::Window>(rt::sdl::WindowOptions{}));
        EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
    }
    unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace lark::test
