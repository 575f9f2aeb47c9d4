/*
 * Checks what a frame draws, in which order and inside which clip, by giving DrawScene a painter
 * that writes the calls down instead of drawing. AddSprite places sprites on named layers, and
 * Drawn returns their names in drawing order. A DrawList takes the same calls, so that two frames
 * can be compared and one can be replayed. The other tests cover the camera's conversions and the
 * moments at which animation clips and particles end.
 */
#include <map>

#include "runtime/render/Animator.h"
#include "runtime/render/Camera.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/Painter.h"
#include "runtime/render/Particles.h"
#include "runtime/render/Screen.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/RawImage.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;

// Only sprites and images leave a trace; boxes, text and clips are ignored. An image is noted by
// its width.
struct SpriteList final : rt::Painter {
    std::vector<std::string> names;

    void Clear(rt::Color) override {}
    void SetClip(const std::optional<rt::Rect>&) override {}
    void DrawSprite(const rt::Placement&, const rt::Sprite& sprite, rt::Color) override {
        names.push_back(sprite.name);
    }
    void DrawBox(const rt::Placement&, float, rt::Color) override {}
    void DrawText(const rt::Placement&, const std::string&, const rt::TextStyle&,
                  rt::Color) override {}
    void DrawImage(const rt::Placement&, const rt::ImagePixels& image, rt::Color) override {
        names.push_back("image " + std::to_string(image->width));
    }
};

class RenderTest : public RuntimeTest {
protected:
    rt::SpriteRenderer& AddSprite(std::string name, std::string layer = "Block", int order = 0) {
        auto& renderer = Spawn<rt::SpriteRenderer>();
        renderer.sprite.name = std::move(name);
        renderer.SetSorting(std::move(layer), order);
        return renderer;
    }

    static std::vector<std::string> Drawn() {
        SpriteList painter;
        rt::DrawScene(painter);
        return painter.names;
    }
};

TEST_F(RenderTest, DrawsByLayerThenOrderThenCreationWithCanvasesInBetween) {
    AddSprite("lifted", "UI", 6);
    rt::ui::AddImage(rt::ui::AddCanvas("Hud", 5).gameObject(), "Icon", {}, {"", "hud"});
    // The layer counts before the order: -1 on Effect4 still comes after 2 on Block.
    AddSprite("flying", "Effect4", -1);
    AddSprite("raised", "Block", 2);
    AddSprite("older");
    AddSprite("younger");
    AddSprite("floor", "Tile", 9);
    // A sprite on an unknown layer is drawn first, whatever its order. The layer is logged once,
    // although the scene is drawn twice below.
    AddSprite("stray", "Nowhere", 99);

    EXPECT_THAT(Drawn(), ElementsAre("stray", "floor", "older", "younger", "raised", "flying",
                                     "hud", "lifted"));
    Drawn();
    EXPECT_EQ(std::ranges::count(logLines, "Unknown sorting layer: Nowhere"), 1);
}

TEST_F(RenderTest, SkipsDisabledInactiveAndMaskedSprites) {
    AddSprite("disabled").SetEnabled(false);
    AddSprite("inactive").gameObject().SetActive(false);
    // Left out while the mask below is enabled, and drawn again once the mask is switched off.
    AddSprite("piped").hiddenByMasks = true;
    AddSprite("pipe");
    auto& mask = Spawn<rt::SpriteMask>();
    EXPECT_THAT(Drawn(), ElementsAre("pipe"));

    mask.SetEnabled(false);
    EXPECT_THAT(Drawn(), ElementsAre("piped", "pipe"));
}

// A frame that draws the same list as the last one is not drawn again, so every change that shows
// must change the list.
TEST_F(RenderTest, ADrawListTellsEveryChangeThatShows) {
    rt::SpriteRenderer& sprite = AddSprite("b1");
    rt::GameObject& canvas = rt::ui::AddCanvas("Hud").gameObject();
    rt::Text& score = rt::ui::AddText(canvas, "Score", {}, "10");
    auto& picture = rt::ui::AddRect(canvas, "Picture", {}).Add<rt::RawImage>();
    const auto image = [](int width) {
        return std::make_shared<const platform::Image>(
            platform::Image{width, 1, std::vector<std::uint8_t>(width * 4, 200)});
    };
    picture.texture = image(2);
    const auto record = [] {
        rt::DrawList list;
        rt::DrawScene(list);
        return list;
    };
    // An unchanged scene has to give an equal list, or the differences checked below would prove
    // nothing.
    const rt::DrawList first = record();
    EXPECT_EQ(record(), first);

    // The changes add up, and each is compared with the list from just before it. Hiding the
    // sprite comes after its other changes, because those would not show on a sprite that is not
    // drawn.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"moved", [&] { sprite.gameObject().localPosition.x += 0.001f; }},
        {"turned", [&] { sprite.gameObject().localRotation += 1; }},
        {"tinted", [&] { sprite.color.a = 0.5f; }},
        {"swapped", [&] { sprite.sprite.name = "b2"; }},
        {"hidden", [&] { sprite.SetEnabled(false); }},
        {"retyped", [&] { score.text = "20"; }},
        {"resized", [&] { score.style.fontSize += 1; }},
        {"background", [] { rt::Camera::Main().background = rt::kWhite; }},
        // The same pixels in another picture: a download that replaced the copy shown.
        {"repictured", [&] { picture.texture = image(2); }},
        {"picture tinted", [&] { picture.color.g = 0.5f; }},
    };
    for (const auto& [name, change] : changes) {
        const rt::DrawList before = record();
        change();
        EXPECT_NE(record(), before) << name;
    }

    SpriteList direct;
    rt::DrawScene(direct);
    SpriteList replayed;
    record().Replay(replayed);
    EXPECT_EQ(replayed.names, direct.names);
    EXPECT_THAT(direct.names, testing::Contains("image 2"));
}

// Each sprite on a layer clipped to an area is drawn once in each rectangle of it that it reaches.
TEST_F(RenderTest, ALayerClippedToAnAreaShowsOnlyInsideItsRectangles) {
    // An L of three cells; the first two rectangles overlap.
    const rt::Rect cells[] = {{0, 0, 2, 1}, {0, 0, 1, 1}, {0, 1, 1, 1}};
    auto& clip = Spawn<rt::LayerClip>();
    clip.sortingLayer = "Block";
    clip.SetArea(cells);
    // The cells add up to 2 + 1 + 1 = 4, but the L has an area of 3, so the sum only fits if the
    // rectangles in area() no longer overlap.
    float covered = 0;
    for (const rt::Rect& part : clip.area()) covered += part.width * part.height;
    EXPECT_EQ(covered, 3);
    EXPECT_EQ(clip.area().size(), 2u);

    struct ClipLog final : rt::Painter {
        std::optional<rt::Rect> clip;
        std::vector<std::pair<std::string, rt::Rect>> drawn;

        void Clear(rt::Color) override {}
        void SetClip(const std::optional<rt::Rect>& to) override { clip = to; }
        void DrawSprite(const rt::Placement&, const rt::Sprite& sprite, rt::Color) override {
            // An empty rectangle is noted where no clip is set.
            drawn.emplace_back(sprite.name, clip.value_or(rt::Rect{}));
        }
        void DrawBox(const rt::Placement&, float, rt::Color) override {}
        void DrawText(const rt::Placement&, const std::string&, const rt::TextStyle&,
                      rt::Color) override {}
    };
    // The sprites are half a unit wide. The second spans x from 0.75 to 1.25 and is drawn twice,
    // although one of the given cells holds all of it, because the area is split at x = 1. The
    // third lies in the notch of the L.
    const struct {
        const char* name;
        rt::Vec3 at;
        int draws;
    } cases[] = {{"inside", {0.5f, 1.5f, 0}, 1},
                 {"across", {1, 0.5f, 0}, 2},
                 {"outside", {1.5f, 1.5f, 0}, 0}};
    for (const auto& [name, at, draws] : cases) {
        rt::SpriteRenderer& sprite = AddSprite(name);
        sprite.size = {0.5f, 0.5f};
        sprite.gameObject().localPosition = at;
    }
    // Stands where the sprite in the notch does, but on a layer without a clip, so it is drawn
    // once.
    AddSprite("unclipped", "Effect").gameObject().localPosition = {1.5f, 1.5f, 0};

    ClipLog painter;
    rt::DrawScene(painter);

    std::map<std::string, std::vector<rt::Rect>> clips;
    for (const auto& [name, rect] : painter.drawn) clips[name].push_back(rect);
    for (const auto& [name, at, draws] : cases) {
        EXPECT_EQ(clips[name].size(), static_cast<std::size_t>(draws)) << name;
    }
    // Two draws under the same rectangle would blend the sprite twice, so the clips have to
    // differ.
    EXPECT_NE(clips["across"].front(), clips["across"].back());
    EXPECT_EQ(clips["unclipped"], std::vector<rt::Rect>{rt::Rect{}});
}

TEST_F(RenderTest, CameraConvertsBothWays) {
    rt::Screen::Current().Resize(400, 800);
    rt::Camera& camera = rt::Camera::Main();
    camera.orthographicSize = 4;
    camera.gameObject().localPosition = {1, 2, -10};
    // The size is half the height, so 8 units fill 800 pixels and a unit is 100. The point is 1 to
    // the right of the camera and 3 above it: 200 + 100 and 400 + 300, with y counted upwards. The
    // way back gives a z of 0, not the camera's -10.
    EXPECT_EQ(camera.WorldToScreen({2, 5, 0}), (rt::Vec2{300, 700}));
    EXPECT_EQ(camera.ScreenToWorld({300, 700}), (rt::Vec3{2, 5, 0}));

    camera.SetAspect(1);
    // With an aspect of 1 the view is 8 units wide on 400 pixels, so a unit is 50 across and still
    // 100 upwards: 200 + 50.
    EXPECT_EQ(camera.WorldToScreen({2, 5, 0}), (rt::Vec2{250, 700}));
}

TEST_F(RenderTest, ANewCameraShowsTheWholeBoardOnAnyScreen) {
    for (const auto& [width, height] : {std::pair{540, 960}, {400, 1200}, {1600, 600}}) {
        rt::Screen::Current().Resize(width, height);
        // Spawned after the resize, because the test is about the view a camera starts with on the
        // screen it finds.
        Spawn<rt::Camera>();
        const rt::Vec2 corner = rt::Camera::Main().WorldToScreen({4.5f, 4.5f, 0});
        EXPECT_TRUE(rt::Screen::Current().safeArea.Contains(corner)) << width << "x" << height;
    }
}

TEST_F(RenderTest, AnimatorReportsTheEndOfTheLatestClipOnly) {
    auto& animator = Spawn<rt::Animator>();
    // The second clip names no trigger, so its own name starts it.
    animator.clips = {{"FX_Open", 0.2f, "Open"}, {"Close", 0.5f}};
    std::vector<std::string> ended;
    animator.onClipEnd.Add(
        {this, [&](const rt::AnimationClip& clip) { ended.push_back(clip.name); }});

    animator.SetTrigger("Open");
    animator.SetTrigger("Close");
    animator.SetTrigger("Dance");
    // FX_Open would have ended by now if the second trigger had not replaced it. The unknown
    // trigger must leave Close running, which ends after 0.5 s.
    RunSeconds(0.4f);
    EXPECT_THAT(ended, ElementsAre());
    RunSeconds(0.2f);
    EXPECT_THAT(ended, ElementsAre("Close"));
    EXPECT_TRUE(Logged("Unknown animation trigger: Dance"));

    animator.SetTrigger("Open");
    // Once disabled, the animator does not report an end, even long after the clip's 0.2 s.
    animator.SetEnabled(false);
    RunSeconds(1);
    EXPECT_THAT(ended, ElementsAre("Close"));
}

TEST_F(RenderTest, ParticlesPlayForTheirDurationOrUntilStopped) {
    auto& burst = Spawn<rt::Particles>();
    auto& glow = burst.gameObject().CreateChild("Glow").Add<rt::Particles>();
    burst.duration = 0.5f;
    glow.loop = true;

    // With false the children are left alone; the plain call below starts them too, and Stop ends
    // them.
    burst.Play(false);
    EXPECT_FALSE(glow.IsPlaying());
    burst.Play();
    // At a sixtieth of a second for each frame, the half second is over with the 30th, so 29
    // frames still find it playing.
    RunFrames(29);
    EXPECT_TRUE(burst.IsPlaying());
    RunFrames(1);
    EXPECT_FALSE(burst.IsPlaying());

    RunSeconds(2);
    EXPECT_TRUE(glow.IsPlaying());
    burst.Stop();
    EXPECT_FALSE(glow.IsPlaying());
}

}  // namespace
}  // namespace lark::test
