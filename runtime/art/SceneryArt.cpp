#include "runtime/art/SceneryArt.h"

#include <cmath>
#include <functional>
#include <utility>

namespace rt::art {

namespace {

// Drawn for a tall screen, so round things are narrower than they are high in the square.
constexpr float kAspect = 1920.0f / 1080.0f;

Shape Round(Vec2 center, float radius) {
    return Ellipse(center, {radius, radius / kAspect});
}

Shape Hills(float baseY, float height, float phase, int count) {
    Shape hills = Box({0, baseY - 1}, {1.2f, 1});
    for (int k = 0; k <= count; ++k) {
        const float x = -1.2f + 2.4f * (static_cast<float>(k) + phase) / static_cast<float>(count);
        hills = hills | Ellipse({x, baseY}, {2.4f / static_cast<float>(count) * 0.75f, height});
    }
    return hills;
}

Shape Cloud(Vec2 center, float size) {
    return Round(center, size) | Round({center.x - size, center.y - size * 0.2f}, size * 0.7f) |
           Round({center.x + size, center.y - size * 0.25f}, size * 0.65f);
}

using Painter = std::function<void(const Shape&, Color, Color)>;

void PaintScenery(const Painter& paint) {
    paint(Box({}, {1.2f, 1.2f}), Hex(0xcfcfcf), Hex(0xe4e4e4));
    paint(Round({0.45f, 0.62f}, 0.17f), kWhite.WithAlpha(0.85f), kWhite.WithAlpha(0.85f));
    paint(Cloud({-0.45f, 0.75f}, 0.13f), kWhite, kWhite);
    paint(Cloud({0.1f, 0.35f}, 0.1f), kWhite.WithAlpha(0.9f), kWhite.WithAlpha(0.9f));
    paint(Hills(-0.05f, 0.16f, 0.3f, 3), Hex(0xb4b4b4), Hex(0xa0a0a0));
    paint(Hills(-0.35f, 0.14f, 0.75f, 4), Hex(0x8c8c8c), Hex(0x7a7a7a));
    paint(Hills(-0.68f, 0.12f, 0.1f, 5), Hex(0x6a6a6a), Hex(0x5a5a5a));
}

Picture Sharp() {
    Picture picture;
    PaintScenery(
        [&](const Shape& shape, Color top, Color bottom) { picture.Fill(shape, top, bottom); });
    return picture;
}

// Each shape is laid on in thin veils, from grown well past its edge to shrunk well inside it,
// so that its edge fades out over a wide band. Colours move toward grey and darken a little.
Picture Blurred() {
    constexpr int kVeils = 8;
    constexpr float kSpread = 0.07f;
    const float veil = 1 - std::pow(0.02f, 1.0f / kVeils);
    const auto soften = [](Color color) {
        const Color grey = Color{0.6f, 0.6f, 0.6f, color.a};
        return Darker(Lerp(color, grey, 0.35f), 0.18f);
    };
    Picture picture;
    bool first = true;
    PaintScenery([&](const Shape& shape, Color top, Color bottom) {
        if (std::exchange(first, false)) return picture.Fill(shape, soften(top), soften(bottom));
        for (int k = 0; k < kVeils; ++k) {
            const float grow = kSpread * (1 - 2 * (static_cast<float>(k) + 0.5f) / kVeils);
            picture.Fill(shape.Grown(grow), soften(top).WithAlpha(top.a * veil),
                         soften(bottom).WithAlpha(bottom.a * veil));
        }
    });
    picture.Fill(Box({}, {1.2f, 1.2f}), kWhite.WithAlpha(0.12f));
    return picture;
}

}  // namespace

std::optional<Picture> SceneryPicture(std::string_view name) {
    if (name == "scenery") return Sharp();
    if (name == "scenery_blur") return Blurred();
    return std::nullopt;
}

}  // namespace rt::art
