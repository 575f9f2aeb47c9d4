/*
 * Collects shapes as layers, the first at the bottom, and paints them into a grid of pixels. Fill,
 * Emboss and Stamp just append to the list; Rasterize does the work, asking each layer's shape for
 * its distance at every pixel and blending the paint in with Over.
 */
#include "runtime/art/Picture.h"

namespace rt::art {

namespace {

// Alpha is straight, so colours are weighted by their share: paint of alpha 0.5 over ground of
// alpha 0.5 gives 0.75, of which the paint is two thirds.
Color Over(Color paint, Color ground) {
    const float alpha = paint.a + ground.a * (1 - paint.a);
    // A clear pixel takes the paint's colour, or stretching would blend black into the edges.
    return alpha > 0 ? Lerp(ground, paint, paint.a / alpha).WithAlpha(alpha) : paint;
}

}  // namespace

Rgba ToRgba(Color color) {
    const auto byte = [](float value) {
        return static_cast<std::uint8_t>(value > 0 ? std::min(value, 1.0f) * 255 + 0.5f : 0);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void Picture::Fill(const Shape& shape, Color top, Color bottom) {
    layers_.push_back({shape, top, bottom});
}

void Picture::Emboss(const Shape& shape, Color color) {
    const Shape face = shape.Grown(-0.055f);
    Fill(shape.Moved({0, -0.07f}), kBlack.WithAlpha(0.28f));
    Fill(shape, Darker(color, 0.42f));
    Fill(face, Lighter(color, 0.2f), Darker(color, 0.14f));
    // Cutting away a copy moved down and to the right leaves a sliver along the face's upper left.
    Fill(face - face.Moved({0.03f, -0.1f}), kWhite.WithAlpha(0.55f), kWhite.WithAlpha(0));
}

void Picture::Stamp(const Picture& other, Vec2 center, float scale) {
    for (const Layer& layer : other.layers_) {
        // Scaling comes first, or the centre would be scaled too.
        Fill(layer.shape.Scaled(scale).Moved(center), layer.top, layer.bottom);
    }
}

std::vector<Rgba> Picture::Rasterize(int size) const {
    const float pixel = 2.0f / static_cast<float>(size);
    const auto middleOf = [pixel](int index) { return (static_cast<float>(index) + 0.5f) * pixel; };

    std::vector<Rgba> pixels;
    pixels.reserve(static_cast<std::size_t>(size) * size);
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const Vec2 point{middleOf(column) - 1, 1 - middleOf(row)};
            Color color{0, 0, 0, 0};
            for (const Layer& layer : layers_) {
                const float cover = 0.5f - layer.shape(point) / pixel;
                // The limit lies 2.5 pixels outside the edge, not at zero cover, so that layers
                // just out of reach still lend their colour to clear pixels.
                if (cover < -2) continue;
                // The gradient spans the picture's height, not the shape's.
                const Color paint = Lerp(layer.top, layer.bottom, middleOf(row) / 2);
                color = Over(paint.WithAlpha(paint.a * Clamp01(cover)), color);
            }
            pixels.push_back(ToRgba(color));
        }
    }
    return pixels;
}

}  // namespace rt::art
