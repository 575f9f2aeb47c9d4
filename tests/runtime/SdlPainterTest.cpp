#include "runtime/sdl/SdlPainter.h"

#include <SDL.h>

#include <vector>

#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

constexpr int kSize = 200;
constexpr float kCell = 54;  // One of the painter's texture sizes, so that nothing is stretched.

// The same pictures through a painter on an off-screen window, which copies the opaque middle of
// a picture without blending, and through one on a plain surface, which leaves every copy to SDL.
class SdlPainterTest : public RuntimeTest {
protected:
    SdlPainterTest() {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        window_.reset(SDL_CreateWindow("", 0, 0, kSize, kSize, 0));
        onWindow_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32,
                                                      SDL_GetWindowPixelFormat(window_.get())));
        onSurface_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    }

    // RGBA, top row first.
    static std::vector<Uint32> Draw(SDL_Renderer& renderer, void (*draw)(rt::Painter&)) {
        rt::sdl::SdlPainter painter(renderer, kSize);
        draw(painter);
        std::vector<Uint32> pixels(kSize * kSize);
        SDL_RenderReadPixels(&renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), kSize * 4);
        return pixels;
    }

    void ExpectTheSame(void (*draw)(rt::Painter&)) {
        ASSERT_TRUE(onWindow_ && onSurface_) << SDL_GetError();
        const std::vector<Uint32> copied = Draw(*onWindow_, draw);
        const std::vector<Uint32> blended = Draw(*onSurface_, draw);
        int differing = 0;
        for (std::size_t i = 0; i < copied.size(); ++i) differing += copied[i] != blended[i];
        EXPECT_EQ(differing, 0);
        EXPECT_NE(copied.front(), copied[kSize * kSize / 2 + kSize / 2]) << "nothing was drawn";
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
        Cell(painter, "disc", 60, 120);
        painter.SetClip(rt::Rect{20, 20, 100, 60});
        Cell(painter, "bg2", 5, 60);  // Partly clipped.
        painter.SetClip(std::nullopt);
    });
}

}  // namespace
}  // namespace lark::test
