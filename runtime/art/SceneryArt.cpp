/*
 * Paints the grey backdrops from a few large shapes. PaintHills fixes the rows and their greys and
 * hands each to a callback, so the sharp and the blurred picture share one landscape and differ
 * just in how a shape is laid on.
 */
#include "runtime/art/SceneryArt.h"

#include <cmath>
#include <functional>
#include <utility>

namespace rt::art {

namespace {

// The hills stand 2.4 / count apart and are 1.5 times as wide, so neighbours overlap without gaps.
// The phase shifts the row by a share of that step, and the box fills the ground below.
Shape Hills(float baseY, float height, float phase, int count) {
    Shape hills = Box({0, baseY - 1.2f}, {1.2f, 1.2f});
    for (int k = 0; k <= count; ++k) {
        const float x = -1.2f + 2.4f * (static_cast<float>(k) + phase) / static_cast<float>(count);
        hills = hills | Ellipse({x, baseY}, {2.4f / static_cast<float>(count) * 0.75f, height});
    }
    return hills;
}

using Paint = std::function<void(const Shape&, Color, Color)>;

// The farthest row comes first, so that nearer ones cover its foot.
void PaintHills(const Paint& paint) {
    paint(Hills(0.62f, 0.26f, 0.3f, 3), Hex(0xd2d2d2), Hex(0xbcbcbc));
    paint(Hills(0.1f, 0.22f, 0.75f, 4), Hex(0xa4a4a4), Hex(0x909090));
    paint(Hills(-0.45f, 0.2f, 0.1f, 5), Hex(0x787878), Hex(0x666666));
}

// Each shape is laid on in thin veils, from grown well past its edge to shrunk well inside it,
// so that its edge fades out over a wide band.
void PaintSoftly(Picture& picture, const Shape& shape, Color top, Color bottom, float spread,
                 int veils) {
    // Chosen so that the veils together let 0.02 of the ground through where all of them overlap:
    // with 8 veils each covers about 0.39.
    const float veil = 1 - std::pow(0.02f, 1.0f / static_cast<float>(veils));
    for (int k = 0; k < veils; ++k) {
        // Runs evenly from just under +spread to just over -spread: 0.07875 to -0.07875 for a
        // spread of 0.09 and 8 veils.
        const float grow =
            spread * (1 - 2 * (static_cast<float>(k) + 0.5f) / static_cast<float>(veils));
        picture.Fill(shape.Grown(grow), top.WithAlpha(top.a * veil),
                     bottom.WithAlpha(bottom.a * veil));
    }
}

Picture Sharp() {
    Picture picture;
    PaintHills(
        [&](const Shape& shape, Color top, Color bottom) { picture.Fill(shape, top, bottom); });
    return picture;
}

Picture Blurred() {
    Picture picture;
    PaintHills([&](const Shape& shape, Color top, Color bottom) {
        PaintSoftly(picture, shape, top, bottom, 0.09f, 8);
    });
    return picture;
}

Picture Glow() {
    Picture picture;
    // The widest veil ends at 0.66 + 0.2875, or about 0.95, so the glow fades out before the
    // picture's border.
    PaintSoftly(picture, Circle({}, 0.66f), kWhite, kWhite, 0.3f, 24);
    return picture;
}

}  // namespace

std::optional<Picture> SceneryPicture(std::string_view name) {
    if (name == "scenery") return Sharp();
    if (name == "scenery_blur") return Blurred();
    if (name == "scenery_glow") return Glow();
    return std::nullopt;
}

}  // namespace rt::art
