/*
 * Draws the interface's symbols by name. SymbolPicture first handles the names that need a picture
 * of their own, then looks through a table that pairs a name with a shape function and a colour,
 * painted as one flat layer. An unknown name gives no picture.
 */
#include "runtime/art/SymbolArt.h"

namespace rt::art {

namespace {

Shape Square() {
    // Twice the picture's half size, so the edge lies well outside and the border pixels are
    // filled in full.
    return Box({}, {2, 2});
}

Shape Disc() {
    return Circle({}, 0.96f);
}

Shape Ring() {
    return Circle({}, 0.86f).Edge(0.18f);
}

Shape RoundedStar() {
    // Growing rounds the points. A five-pointed star reaches higher than it does low, so it is
    // moved down a little.
    return Star(5, 0.88f, 0.44f).Grown(0.1f).Moved({0, -0.06f});
}

Shape Burst() {
    return Star(10, 0.98f, 0.55f);
}

// A chest seen from the front: the lid's seam and the lock are cut out.
Shape Chest() {
    // The seam is wider than the chest, 0.92 against 0.9, so it cuts right through and parts the
    // lid from the base. The lock's hole overlaps the seam and the two cuts join.
    return Box({0, -0.08f}, {0.9f, 0.7f}, 0.12f) - Box({0, 0.14f}, {0.92f, 0.05f}) -
           Box({0, 0.02f}, {0.14f, 0.18f}, 0.04f);
}

Shape ArrowDown() {
    return Line({{-0.5f, 0.25f}, {0, -0.25f}, {0.5f, 0.25f}}, 0.28f);
}

// The tutorials' pointing hand, its fingertip at the upper left.
Picture TutorialFinger() {
    // The boxes are joined into one shape before painting, so rim and halo follow the whole hand
    // and not each finger. The last box turns about the picture's centre, not its own, which also
    // shifts it.
    const Shape hand = Box({-0.14f, 0.32f}, {0.14f, 0.58f}, 0.14f) |
                       Box({0.1f, -0.42f}, {0.4f, 0.4f}, 0.22f) |
                       Box({0.13f, -0.02f}, {0.12f, 0.2f}, 0.12f) |
                       Box({0.36f, -0.08f}, {0.11f, 0.18f}, 0.11f) |
                       Box({-0.36f, -0.3f}, {0.1f, 0.26f}, 0.1f).Turned(-30);
    Picture picture;
    picture.Fill(hand.Grown(0.07f), kWhite);
    picture.Emboss(hand, Hex(0xffcf9e));
    return picture;
}

// The tutorials' arrow, pointing down.
Picture TutorialArrow() {
    // Just the head is grown, which rounds its corners; the shaft has a corner radius of its own
    // and reaches up from inside the head.
    const Shape arrow = Polygon({{-0.8f, 0.1f}, {0.8f, 0.1f}, {0, -0.85f}}).Grown(0.05f) |
                        Box({0, 0.45f}, {0.3f, 0.45f}, 0.08f);
    Picture picture;
    picture.Fill(arrow.Grown(0.08f), kWhite);
    picture.Emboss(arrow, Hex(0xffc23a));
    return picture;
}

// Holds a function and not a Shape, because a Shape wraps a std::function and could not stand in a
// constexpr table.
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
    if (name == "TutoFinger") return TutorialFinger();
    if (name == "TutoArrow") return TutorialArrow();
    if (name == "TutoSpotHole") {
        // The lobby tutorial's spotlight: a square with a round hole, its rim soft.
        Picture picture;
        // The box runs past the picture to 1.02, so its outer edge does not fade at the border.
        // The hole stops at 0.98, which leaves a thin strip of white even at the middle of each
        // side.
        picture.Fill(Box({}, {1.02f, 1.02f}) - Circle({}, 0.98f), kWhite);
        return picture;
    }
    for (const Symbol& symbol : kSymbols) {
        if (symbol.name != name) continue;
        Picture picture;
        // The shape is built here, for the matching entry alone.
        picture.Fill(symbol.shape(), symbol.color);
        return picture;
    }
    return std::nullopt;
}

}  // namespace rt::art
