#include "runtime/art/SymbolArt.h"

namespace rt::art {

namespace {

Shape Square() {
    return Box({}, {2, 2});
}

Shape Disc() {
    return Circle({}, 0.96f);
}

Shape Ring() {
    return Circle({}, 0.86f).Edge(0.18f);
}

Shape RoundedStar() {
    return Star(5, 0.88f, 0.44f).Grown(0.1f).Moved({0, -0.06f});
}

Shape Burst() {
    return Star(10, 0.98f, 0.55f);
}

// A chest seen from the front: the lid's seam and the lock are cut out.
Shape Chest() {
    return Box({0, -0.08f}, {0.9f, 0.7f}, 0.12f) - Box({0, 0.14f}, {0.92f, 0.05f}) -
           Box({0, 0.02f}, {0.14f, 0.18f}, 0.04f);
}

Shape ArrowDown() {
    return Line({{-0.5f, 0.25f}, {0, -0.25f}, {0.5f, 0.25f}}, 0.28f);
}

struct Symbol {
    std::string_view name;
    Shape (*shape)();
    Color color = kWhite;
};

constexpr Symbol kSymbols[] = {{"bg1", Square, Hex(0x3a4170)},
                               {"bg2", Square, Hex(0x444c80)},
                               {"frame", Square, Hex(0x7a86c9)},
                               {"square", Square},
                               {"disc", Disc},
                               {"ring", Ring},
                               {"star", RoundedStar},
                               {"burst", Burst},
                               {"arrow", ArrowDown},
                               {"Trophy", RoundedStar, Hex(0xf5c542)},
                               {"RewardBox", Chest, Hex(0xc98a3a)},
                               {"Sparkle", Burst, Hex(0xffe27a)}};

}  // namespace

std::optional<Picture> SymbolPicture(std::string_view name) {
    for (const Symbol& symbol : kSymbols) {
        if (symbol.name != name) continue;
        Picture picture;
        picture.Fill(symbol.shape(), symbol.color);
        return picture;
    }
    return std::nullopt;
}

}  // namespace rt::art
