#include "runtime/sdl/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "runtime/render/PostEffect.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

// Wider than the largest texture, so that a stretch beyond it fits.
constexpr int kWidth = 600;
constexpr int kHeight = 360;
constexpr float kCell = 54;  // One of the painter's texture sizes, so that nothing is stretched.

// The same pictures through a painter on an off-screen window, which copies the opaque middle of
// a picture without blending, and through one on a plain surface, which leaves every copy to SDL.
class SdlPainterTest : public RuntimeTest {
protected:
    SdlPainterTest() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window_.reset(SDL_CreateWindow("", 0, 0, kWidth, kHeight, 0));
        onWindow_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32,
                                                      SDL_GetWindowPixelFormat(window_.get())));
        onSurface_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    }

    // RGBA, top row first, after `frames` frames of the same drawing.
    static std::vector<Uint32> Draw(SDL_Renderer& renderer, void (*draw)(rt::Painter&),
                                    int frames) {
        rt::sdl::SdlPainter painter(renderer, kHeight);
        for (int frame = 0; frame < frames; ++frame) draw(painter);
        std::vector<Uint32> pixels(kWidth * kHeight);
        SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kWidth * 4);
        return pixels;
    }

    // Also in a later frame, which may draw from what the first one kept.
    void ExpectTheSame(void (*draw)(rt::Painter&)) {
        ASSERT_TRUE(onWindow_ && onSurface_) << SDL_GetError();
        const std::vector<Uint32> blended = Draw(*onSurface_, draw, 1);
        for (const int frames : {1, 3}) {
            const std::vector<Uint32> copied = Draw(*onWindow_, draw, frames);
            int differing = 0;
            for (std::size_t i = 0; i < copied.size(); ++i) differing += copied[i] != blended[i];
            EXPECT_EQ(differing, 0) << frames << " frames";
        }
        EXPECT_GT(std::ranges::count_if(blended, [&](Uint32 pixel) { return pixel != blended[0]; }),
                  kCell * kCell)
            << "nothing was drawn";
    }

private:
    rt::sdl::Subsystem video_{SDL_INIT_VIDEO, "start the display"};
    rt::sdl::Handle<SDL_Window, SDL_DestroyWindow> window_;
    rt::sdl::Handle<SDL_Renderer, SDL_DestroyRenderer> onWindow_;
    rt::sdl::Surface surface_;
    rt::sdl::Handle<SDL_Renderer, SDL_DestroyRenderer> onSurface_;
};

// A cell-sized sprite with its lower left corner on that pixel.
void Cell(rt::Painter& painter, const char* name, float x, float y, rt::Color tint = rt::kWhite) {
    painter.DrawSprite({{}, {x, y, kCell, kCell}}, {"Tiles", name}, tint);
}

TEST_F(SdlPainterTest, CopyingOpaquePicturesGivesThePixelsOfBlendingThem) {
    ExpectTheSame([](rt::Painter& painter) {
        painter.Clear({0.2f, 0.3f, 0.4f, 1});
        Cell(painter, "bg1", 10, 10);
        Cell(painter, "bg2", 40, 30);                         // Over the first.
        Cell(painter, "bg1", 100, 100, {1, 0.5f, 0.25f, 1});  // Tinted.
        Cell(painter, "bg2", 120, 80, {1, 1, 1, 0.5f});       // See-through.
        Cell(painter, "bg1", -20, 170);                       // Partly off the window.
        Cell(painter, "bg2", 170, -25);
        Cell(painter, "bg1", kWidth - 20, 300);
        Cell(painter, "disc", 60, 120);
        painter.SetClip(rt::Rect{20, 20, 100, 60});
        Cell(painter, "bg2", 5, 60);  // Partly clipped.
        painter.SetClip(std::nullopt);
    });
}

TEST_F(SdlPainterTest, FillsBoxesAndTextsGiveThePixelsOfSdlsOwn) {
    ExpectTheSame([](rt::Painter& painter) {
        painter.Clear({0.2f, 0.3f, 0.4f, 1});
        const auto box = [&](rt::Rect rect, float corner, rt::Color color) {
            painter.DrawBox({{}, rect}, corner, color);
        };
        box({10, 10, 300, 200}, 0, {0.9f, 0.6f, 0.1f, 1});
        for (int k = 0; k < 8; ++k) {  // See-through, over the first and beside it.
            const float alpha = 0.05f + 0.13f * static_cast<float>(k);
            box({40.0f + 60 * k, 100, 50, 180}, 0, {0.1f, 0.8f, 0.7f, alpha});
        }
        box({-30, 250, 200, 200}, 0, {1, 1, 1, 0.5f});  // Partly off the window.
        box({330, 20, 200, 90}, 24, {0.3f, 0.2f, 0.9f, 1});
        box({360, 60, 200, 90}, 30, {1, 0.2f, 0.4f, 0.6f});
        painter.SetClip(rt::Rect{100, 30, 150, 50});
        box({80, 0, 200, 100}, 10, {0, 0, 0, 0.3f});  // Partly clipped.
        painter.SetClip(std::nullopt);
        const rt::TextStyle outlined{.fontSize = 40, .outlineWidth = 2, .outlineColor = rt::kBlack};
        painter.DrawText({{}, {20, 200, 400, 60}}, "Larks 123", outlined, {1, 0.9f, 0.2f, 1});
        painter.DrawText({{}, {20, 150, 400, 60}}, "Fading", {.fontSize = 32}, {1, 1, 1, 0.6f});
        // The last pass draws everywhere, and what follows it too.
        painter.SetClip(rt::Rect{0, 0, 50, 50});
        painter.ApplyMaterial({.shader = "none"});
        box({500, 200, 80, 100}, 0, {1, 0, 1, 0.5f});
        painter.SetClip(std::nullopt);
    });
}

// Some wider or taller than the largest texture, which are stretched beyond it.
TEST_F(SdlPainterTest, StretchedPicturesGiveThePixelsOfSdlsOwnStretch) {
    ExpectTheSame([](rt::Painter& painter) {
        painter.Clear({0.2f, 0.3f, 0.4f, 1});
        const auto stretch = [&](const char* name, rt::Rect rect, rt::Color tint = rt::kWhite) {
            painter.DrawSprite({{}, rect}, {"", name}, tint);
        };
        stretch("scenery", {0, 0, 540, 264});
        stretch("scenery_blur", {30, 20, 540, 264}, {1, 1, 1, 0.5f});  // Over the first.
        stretch("bg1", {20, 250, 40, 70});
        stretch("bg2", {70, 250, 100, 30}, {1, 0.5f, 0.25f, 1});
        stretch("disc", {200, 100, 300, 300}, {0.5f, 1, 0.5f, 0.75f});
        stretch("scenery", {-100, 200, 500, 200});  // Partly off the window.
        painter.SetClip(rt::Rect{300, 40, 200, 100});
        stretch("scenery", {250, 0, 600, 300});  // Partly clipped.
        painter.SetClip(std::nullopt);
        painter.DrawBox({{}, {420, 280, 170, 70}}, 30, {1, 1, 0, 1});
    });
}

// A picture of four coloured quarters, see-through at its left edge.
const rt::ImagePixels& Quarters() {
    static const rt::ImagePixels image = [] {
        auto made = std::make_shared<platform::Image>();
        made->width = 64;
        made->height = 48;
        for (int y = 0; y < made->height; ++y) {
            for (int x = 0; x < made->width; ++x) {
                const bool right = x >= 32, low = y >= 24;
                const std::uint8_t alpha = x < 4 ? 0 : x < 8 ? 128 : 255;
                made->rgba.insert(made->rgba.end(),
                                  {std::uint8_t(right ? 250 : 10), std::uint8_t(low ? 200 : 30),
                                   std::uint8_t(right == low ? 240 : 20), alpha});
            }
        }
        return made;
    }();
    return image;
}

TEST_F(SdlPainterTest, DownloadedPicturesGiveThePixelsOfSdlsOwnCopy) {
    ExpectTheSame([](rt::Painter& painter) {
        painter.Clear({0.2f, 0.3f, 0.4f, 1});
        painter.DrawImage({{}, {10, 10, 64, 48}}, Quarters(), rt::kWhite);  // As it is.
        painter.DrawImage({{}, {100, 40, 300, 200}}, Quarters(), rt::kWhite);
        painter.DrawImage({{}, {30, 200, 128, 96}}, Quarters(), {1, 0.5f, 0.5f, 0.7f});
        painter.DrawImage({{}, {450, 100, 64, 48}}, nullptr, rt::kWhite);  // Draws nothing.
    });
}

TEST_F(SdlPainterTest, ADownloadedPictureShowsItsOwnPixelsTopRowFirst) {
    rt::sdl::Handle<SDL_Surface, SDL_FreeSurface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32));
    rt::sdl::Handle<SDL_Renderer, SDL_DestroyRenderer> renderer(
        SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(renderer) << SDL_GetError();
    rt::sdl::SdlPainter painter(*renderer, 100);
    painter.Clear(rt::kBlack);
    painter.DrawImage({{}, {0, 0, 64, 48}}, Quarters(), rt::kWhite);
    SDL_RenderFlush(renderer.get());
    // Screen rows count from the bottom: the picture's top row is at screen row 47.
    const auto at = [&](int x, int screenY) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) +
                          (100 - 1 - screenY) * surface->pitch;
        return std::vector<int>(row + x * 4, row + x * 4 + 3);
    };
    EXPECT_EQ(at(40, 40), (std::vector<int>{250, 30, 20})) << "top right";
    EXPECT_EQ(at(40, 10), (std::vector<int>{250, 200, 240})) << "bottom right";
    EXPECT_EQ(at(20, 40), (std::vector<int>{10, 30, 240})) << "top left";
    EXPECT_EQ(at(1, 40), (std::vector<int>{0, 0, 0})) << "see-through";
}

}  // namespace
}  // namespace lark::test
