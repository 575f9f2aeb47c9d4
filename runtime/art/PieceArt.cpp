/*
 * Turns a piece's name into a picture. PiecePicture looks in two tables: first for whole names,
 * painted with the grey suit, then for a prefix followed by a digit from 1 to 7. SuitOf makes a
 * colour and a shape of the digit, and the painting function from the table builds the layers from
 * them, bottom first. A combination is two such pictures stamped into one.
 */
#include "runtime/art/PieceArt.h"

namespace rt::art {

namespace {

// Hue, lightness and shape all differ, so no player depends on hue alone.
struct Suit {
    Color color;
    Shape shape;
};

// Mirrored reads just the right half, so the one circle becomes both lobes. Grown applies to the
// polygon alone and rounds the lower tip, which ends at -0.62 - 0.12 = -0.74.
Shape Heart() {
    const Shape half =
        Circle({0.35f, 0.27f}, 0.46f) |
        Polygon({{0, -0.62f}, {0.59f, 0.03f}, {0, 0.3f}, {-0.59f, 0.03f}}).Grown(0.12f);
    return half.Mirrored();
}

// Any character but 1 to 7 gives the small grey disc; Paint relies on this when it asks for '0'.
Suit SuitOf(char digit) {
    switch (digit) {
        case '1':
            return {Hex(0x2b8cff), Circle({}, 0.78f)};
        case '2':
            return {Hex(0x1fc27a), Box({}, {0.7f, 0.7f}, 0.24f)};
        case '3':
            return {Hex(0xff9021), RegularPolygon(6, 0.7f).Grown(0.13f)};
        case '4':
            // A triangle about its centre reaches further up than down: grown, it spans 0.94 to
            // -0.57. Moving it by -0.16 evens that out to 0.78 and -0.73.
            return {Hex(0xb86bf5), RegularPolygon(3, 0.74f).Grown(0.2f).Moved({0, -0.16f})};
        case '5':
            return {Hex(0xf0364f), Heart()};
        case '6':
            return {Hex(0xffdc2e), Star(5, 0.74f, 0.42f).Grown(0.15f).Moved({0, -0.05f})};
        case '7':
            return {Hex(0xbdf4f7), RegularPolygon(4, 0.7f).Grown(0.15f)};
        default:
            return {Hex(0xa9b2c6), Circle({}, 0.5f)};
    }
}

Picture Gem(const Suit& suit) {
    Picture picture;
    picture.Emboss(suit.shape, suit.color);
    picture.Fill(suit.shape.Scaled(0.48f), kWhite.WithAlpha(0.4f), kWhite.WithAlpha(0.06f));
    return picture;
}

// A white halo sets the specials apart from plain pieces; the emblem says what they match with.
void AddSpecialBody(Picture& picture, const Shape& body, const Suit& suit, Vec2 emblemAt) {
    // The halo goes under the body, so that just its rim shows, and the body's shadow falls on it.
    // The emblem comes last, with a dark outline to part it from a pale body.
    picture.Fill(body.Grown(0.07f), kWhite);
    picture.Emboss(body, suit.color);
    const Shape emblem = suit.shape.Scaled(0.3f).Moved(emblemAt);
    picture.Fill(emblem.Grown(0.06f), Darker(suit.color, 0.5f));
    picture.Fill(emblem, kWhite);
}

// The outline is an arrow to the right, and mirroring gives it a second head. It starts at -0.3,
// past the mirror line, so that its blunt end leaves no seam in the middle. With growth and halo
// the tips reach 0.83 + 0.09 + 0.07 = 0.99, just inside the picture.
Picture Rocket(const Suit& suit, float degrees) {
    const Shape arrows = Polygon({{-0.3f, 0.27f},
                                  {0.36f, 0.27f},
                                  {0.36f, 0.52f},
                                  {0.83f, 0},
                                  {0.36f, -0.52f},
                                  {0.36f, -0.27f},
                                  {-0.3f, -0.27f}});
    Picture picture;
    // Mirroring must come before turning, since it always folds about the vertical axis: an
    // upright arrow would stay single-headed.
    AddSpecialBody(picture, arrows.Grown(0.09f).Mirrored().Turned(degrees), suit, {});
    return picture;
}

Picture RowRocket(const Suit& suit) {
    return Rocket(suit, 0);
}

Picture ColumnRocket(const Suit& suit) {
    return Rocket(suit, 90);
}

Picture Tnt(const Suit& suit) {
    const Vec2 center{-0.08f, -0.16f};
    const Vec2 spark{0.66f, 0.68f};
    // Turned while the bomb's centre is still at the origin, then moved with it, so the neck stays
    // square to the round body.
    const Shape neck = Box({0, 0.66f}, {0.22f, 0.18f}, 0.06f).Turned(-32).Moved(center);
    Picture picture;
    // The fuse goes down first, so that the body covers its lower end; the spark is painted last,
    // over the upper end.
    picture.Fill(Line({{0.3f, 0.5f}, {0.44f, 0.7f}, spark}, 0.11f), Hex(0xf3e2bd));
    AddSpecialBody(picture, Circle(center, 0.68f) | neck, suit, center);
    picture.Fill(Circle(center, 0.48f).Edge(0.08f), Darker(suit.color, 0.5f));
    picture.Fill(Star(7, 0.31f, 0.15f).Moved(spark), Hex(0xff7b1c));
    picture.Fill(Circle(spark, 0.11f), Hex(0xfff3a0));
    return picture;
}

Picture Boomerang(const Suit& suit) {
    const Shape wings = Polygon({{0, 0.62f},
                                 {0.34f, 0.28f},
                                 {0.68f, -0.56f},
                                 {0, 0.16f},
                                 {-0.68f, -0.56f},
                                 {-0.34f, 0.28f}});
    Picture picture;
    // The emblem sits high because of the notch between the wings: at the centre of the picture it
    // would hang out over the body's lower edge.
    AddSpecialBody(picture, wings.Grown(0.21f), suit, {0, 0.33f});
    return picture;
}

// The suit is ignored, and the parameter is there to fit Painting, so u1 to u7 all look alike.
Picture Ufo(const Suit&) {
    const Shape dome = Circle({0, 0.24f}, 0.47f);
    const Shape hull = Ellipse({0, -0.18f}, {0.92f, 0.42f});
    Picture picture;
    // One halo for both parts, or a white line would run between dome and hull.
    picture.Fill((dome | hull).Grown(0.07f), kWhite);
    picture.Emboss(dome, Hex(0x7fe3ff));
    picture.Emboss(hull, Hex(0x5b5fa8));
    float x = -0.6f;
    for (const char digit : {'5', '3', '6', '2', '1'}) {
        // The lights follow the hull's curve: y is -0.27 in the middle and -0.27 + 0.36 * 0.3 =
        // -0.162 at both ends.
        picture.Fill(Circle({x, -0.27f + x * x * 0.3f}, 0.12f),
                     Lighter(SuitOf(digit).color, 0.15f));
        x += 0.3f;
    }
    return picture;
}

using Painting = Picture (*)(const Suit&);

// Names that end in a colour's digit.
constexpr std::pair<std::string_view, Painting> kColoured[] = {
    {"b", Gem},   {"R0_b", ColumnRocket}, {"R1_b", RowRocket}, {"Rocket_b", RowRocket},
    {"T_b", Tnt}, {"TNT_b", Tnt},         {"B_b", Boomerang},  {"UFO_b", Ufo},
    {"u", Ufo}};

// Matched by its whole name. A null second painting means a single piece, otherwise the two are
// shown together.
struct Colourless {
    std::string_view name;
    Painting first;
    Painting second = nullptr;
};

constexpr Colourless kColourless[] = {{"R", RowRocket},
                                      {"T", Tnt},
                                      {"B", Boomerang},
                                      {"UFO", Ufo},
                                      {"13", RowRocket, ColumnRocket},
                                      {"14", Tnt, RowRocket},
                                      {"15", Tnt, Tnt},
                                      {"16", Ufo, RowRocket},
                                      {"17", Ufo, Tnt},
                                      {"18", Ufo, Ufo},
                                      {"19", Ufo, Boomerang},
                                      {"20", Ufo},
                                      {"boox2", Boomerang, Boomerang},
                                      {"r_boo", RowRocket, Boomerang},
                                      {"t_boo", Tnt, Boomerang}};

Picture Paint(const Colourless& piece) {
    const Suit grey = SuitOf('0');
    if (!piece.second) return piece.first(grey);
    Picture pair;
    // The first goes to the upper left and the second to the lower right, overlapping it where
    // they meet.
    pair.Stamp(piece.first(grey), {-0.28f, 0.28f}, 0.7f);
    pair.Stamp(piece.second(grey), {0.28f, -0.28f}, 0.7f);
    return pair;
}

}  // namespace

std::optional<Picture> PiecePicture(std::string_view name) {
    // Whole names go first, since the digit test below would turn away names such as "UFO" and
    // "20".
    for (const Colourless& piece : kColourless) {
        if (name == piece.name) return Paint(piece);
    }
    if (name.empty() || name.back() < '1' || name.back() > '7') return std::nullopt;
    for (const auto& [prefix, paint] : kColoured) {
        // The whole rest of the name must match: "T_b4" is a TNT in suit 4, while "b12" leaves
        // "b1" and finds nothing.
        if (name.substr(0, name.size() - 1) == prefix) return paint(SuitOf(name.back()));
    }
    return std::nullopt;
}

}  // namespace rt::art
