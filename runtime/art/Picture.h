#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/art/Shape.h"

namespace rt::art {

using Rgba = std::array<std::uint8_t, 4>;

Rgba ToRgba(Color color);

constexpr Color Hex(unsigned rgb, float alpha = 1) {
    const auto channel = [rgb](int shift) { return static_cast<float>(rgb >> shift & 255) / 255; };
    return {channel(16), channel(8), channel(0), alpha};
}
constexpr Color Lighter(Color color, float share) {
    return Lerp(color, kWhite.WithAlpha(color.a), share);
}
constexpr Color Darker(Color color, float share) {
    return Lerp(color, kBlack.WithAlpha(color.a), share);
}

// A square drawing from (-1, -1) to (1, 1), y up: shapes painted over each other in order.
class Picture {
public:
    // White lettering over the finished picture, for whoever has a font.
    struct Label {
        std::string text;
        Vec2 center;
        float height = 0;
    };

    Label label;

    void Fill(const Shape& shape, Color color) { Fill(shape, color, color); }
    void Fill(const Shape& shape, Color top, Color bottom);
    // The house style: a shadow, a dark rim, a lit upper edge and a shaded face.
    void Emboss(const Shape& shape, Color color);
    // Another picture's shapes, scaled about its centre and then moved.
    void Stamp(const Picture& other, Vec2 center, float scale);

    // size x size pixels, top row first, with straight alpha.
    std::vector<Rgba> Rasterize(int size) const;

private:
    struct Layer {
        Shape shape;
        Color top;
        Color bottom;
    };

    std::vector<Layer> layers_;
};

}  // namespace rt::art
