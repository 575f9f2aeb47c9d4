/*
 * Paints the obstacles of a level's cells from short codes. ObstaclePicture first gives the name
 * to BrickPiece, which knows bricks with a place in a row; otherwise it drops what follows an
 * underscore and looks the code up in kObstacles. A single digit after the code is shown as hit
 * points, painted last so that it lies on top. The painters work in a cell that reaches from -1 to
 * 1 on both axes.
 */
#include "runtime/art/ObstacleArt.h"

#include <algorithm>

namespace rt::art {

namespace {

Shape Slab() {
    return Box({}, {0.92f, 0.92f}, 0.16f);
}

// Reaches twice as far as the cell's edges, so the fill leaves no gap between neighbouring cells.
Shape WholeCell() {
    return Box({}, {2, 2});
}

void Wood(Picture& p) {
    const Color wood = Hex(0xc98a45);
    const Shape inner = Box({}, {0.64f, 0.64f}, 0.04f);
    const Shape braces =
        Line({{-1, -1}, {1, 1}}, 0.26f).Mirrored() | Line({{-1, 1}, {1, -1}}, 0.26f).Mirrored();
    p.Emboss(Slab(), wood);
    p.Fill(inner, Darker(wood, 0.42f));
    // Clipped 0.04 inside the panel, which leaves a dark line of the panel around the braces.
    p.Fill(inner.Grown(-0.04f) & braces, Lighter(wood, 0.12f), wood);
    p.Fill(Circle({0.76f, 0.76f}, 0.05f).Mirrored() | Circle({0.76f, -0.76f}, 0.05f).Mirrored(),
           Darker(wood, 0.55f));
}

// Declared ahead because BrickPiece needs it and the definition stands below the table.
void AddHitPoints(Picture& picture, char digit);

// The mortar reaches the cell's edge on a side where the wall goes on.
void BrickWall(Picture& p, Color color, bool joinsLeft, bool joinsRight) {
    const Vec2 half{0.42f, 0.26f};
    // Right half and middle only; Mirrored adds the left. The top and bottom rows have a joint at
    // the centre, the middle row a whole brick there with cut ones beside it, so the joints are
    // staggered.
    const Shape bricks = Box({0.46f, 0.6f}, half, 0.06f) | Box({0.46f, -0.6f}, half, 0.06f) |
                         Box({}, half, 0.06f) | Box({0.69f, 0}, {0.19f, 0.26f}, 0.06f);
    // A free side stops at 0.97, a joined one reaches 1. Joined on the left only, the mortar runs
    // from -1 to 0.97: centre -0.015, half width 0.985. One join is enough to make the corners
    // nearly square at both ends.
    const float left = joinsLeft ? -1 : -0.97f;
    const float right = joinsRight ? 1 : 0.97f;
    const float rounding = joinsLeft || joinsRight ? 0.02f : 0.1f;
    p.Fill(Box({(left + right) / 2, 0}, {(right - left) / 2, 0.95f}, rounding),
           Darker(color, 0.55f));
    p.Fill(bricks.Mirrored(), Lighter(color, 0.18f), Darker(color, 0.12f));
}

// The colour is a template argument so that each brick gets a function that fits the table. This
// form, closed on both sides, serves names without a known position, such as "obr3".
template <unsigned kRgb>
void Brick(Picture& p) {
    BrickWall(p, Hex(kRgb), false, false);
}

// A brick's look in a row of bricks: "obr3_left", "obg5_mid".
std::optional<Picture> BrickPiece(std::string_view name) {
    // "obr3_left" is cut at 4 into kind "obr", hit points "3" and position "left". A cut below 3
    // would put the underscore inside the kind.
    const std::size_t cut = name.find('_');
    if (cut == std::string_view::npos || cut < 3) return std::nullopt;
    const std::string_view kind = name.substr(0, 3);
    const std::string_view position = name.substr(cut + 1);
    const bool isRed = kind == "obr";
    if ((!isRed && kind != "obg") ||
        (position != "left" && position != "mid" && position != "right" && position != "only")) {
        return std::nullopt;
    }
    Picture picture;
    // The position says where the neighbours are: a "right" piece has one on its left, "mid" on
    // both sides, "only" on neither.
    BrickWall(picture, Hex(isRed ? 0xc9573f : 0x98a0ad), position == "mid" || position == "right",
              position == "mid" || position == "left");
    const std::string_view hp = name.substr(3, cut - 3);
    // Anything but a single digit still gives the wall, without a number: "obr_mid" and
    // "obr12_mid" look alike.
    if (hp.size() == 1 && hp[0] >= '0' && hp[0] <= '9') AddHitPoints(picture, hp[0]);
    return picture;
}

void Cushion(Picture& p) {
    const Color color = Hex(0x3fb7b0);
    const Shape tassels = Circle({0.74f, 0.72f}, 0.17f) | Circle({0.74f, -0.72f}, 0.17f);
    p.Fill(tassels.Mirrored(), Hex(0xffd86b));
    p.Emboss(Box({}, {0.82f, 0.78f}, 0.4f), color);
    p.Fill(Star(4, 0.6f, 0.1f).Turned(45), Darker(color, 0.28f));
    p.Fill(Circle({}, 0.14f), Hex(0xffd86b));
}

void Toaster(Picture& p) {
    p.Emboss(Box({0, 0.46f}, {0.5f, 0.42f}, 0.24f), Hex(0xf0c177));
    p.Emboss(Box({0, -0.26f}, {0.88f, 0.6f}, 0.3f), Hex(0xc6d0de));
    p.Fill(Line({{-0.56f, -0.14f}, {0.1f, -0.14f}}, 0.1f) |
               Line({{-0.56f, -0.42f}, {0.1f, -0.42f}}, 0.1f),
           Hex(0x66718a));
    p.Fill(Circle({0.48f, -0.28f}, 0.16f), Hex(0xe8484f));
}

void Popcorn(Picture& p) {
    const Shape puffs = Circle({0, 0.58f}, 0.34f) | Circle({0.44f, 0.4f}, 0.32f);
    const Shape tub =
        Polygon({{-0.64f, 0.18f}, {0.64f, 0.18f}, {0.46f, -0.8f}, {-0.46f, -0.8f}}).Grown(0.07f);
    const Shape stripe = Line({{0.32f, 0.3f}, {0.22f, -0.9f}}, 0.22f).Mirrored();
    p.Emboss(puffs.Mirrored(), Hex(0xfff0b8));
    p.Emboss(tub, Hex(0xe8484f));
    p.Fill(tub.Grown(-0.055f) & stripe, kWhite, Hex(0xe3dfe0));
}

void Cherry(Picture& p) {
    p.Fill(Line({{0.42f, -0.2f}, {0.3f, 0.3f}, {0, 0.72f}}, 0.1f).Mirrored(), Hex(0x6fbf4a));
    p.Fill(Ellipse({0.3f, 0.68f}, {0.32f, 0.15f}), Hex(0x6fbf4a));
    p.Emboss(Circle({-0.4f, -0.36f}, 0.44f), Hex(0xd81e45));
    p.Emboss(Circle({0.4f, -0.4f}, 0.44f), Hex(0xd81e45));
}

void Flamingo(Picture& p) {
    const Shape neck = Line({{-0.42f, -0.4f}, {-0.26f, 0.1f}, {-0.2f, 0.5f}}, 0.32f);
    const Shape tail = Polygon({{0.4f, -0.3f}, {0.86f, 0.02f}, {0.7f, -0.5f}}).Grown(0.05f);
    // One union, embossed once, so that no edges show where neck, tail and head join the body.
    const Shape bird =
        Ellipse({0.08f, -0.44f}, {0.76f, 0.42f}) | neck | tail | Circle({-0.3f, 0.6f}, 0.3f);
    p.Fill(Polygon({{-0.5f, 0.72f}, {-0.86f, 0.56f}, {-0.88f, 0.3f}, {-0.5f, 0.46f}}),
           Hex(0xffe9c9));
    p.Emboss(bird, Hex(0xff8fbf));
    p.Fill(Ellipse({0.2f, -0.42f}, {0.38f, 0.19f}), Hex(0xe85c9a));
    p.Fill(Circle({-0.35f, 0.63f}, 0.06f), Hex(0x301828));
}

void JackInTheBox(Picture& p) {
    // The spring's ends lie inside the head and the box, which are painted over them.
    p.Fill(Line({{0, -0.1f}, {0.2f, 0.04f}, {-0.2f, 0.16f}, {0, 0.3f}}, 0.09f), Hex(0xdfe5f0));
    p.Emboss(Circle({0, 0.56f}, 0.34f), Hex(0xffdc2e));
    p.Fill(Circle({0.12f, 0.6f}, 0.05f).Mirrored(), Hex(0x301828));
    p.Emboss(Box({0, -0.46f}, {0.7f, 0.42f}, 0.1f), Hex(0x8a63d2));
}

void Pudding(Picture& p) {
    const Shape body =
        Polygon({{-0.46f, 0.56f}, {0.46f, 0.56f}, {0.7f, -0.54f}, {-0.7f, -0.54f}}).Grown(0.2f);
    p.Fill(Ellipse({0, -0.72f}, {0.98f, 0.22f}), Hex(0xeef1f8));
    p.Emboss(body, Hex(0xffd981));
    p.Fill(body & Ellipse({0, 0.72f}, {1, 0.42f}), Hex(0x9a5424));
}

void Acrylic(Picture& p) {
    const Shape glints =
        Line({{-0.7f, 0.2f}, {-0.2f, 0.7f}}, 0.14f) | Line({{-0.7f, -0.16f}, {0.16f, 0.7f}}, 0.05f);
    // Partly transparent, so that what lies under the obstacle shows through.
    p.Fill(Slab(), Hex(0xd6f3ff, 0.55f), Hex(0x9fd8f5, 0.4f));
    p.Fill(Slab().Edge(0.09f) | glints, Hex(0xf0fbff, 0.9f));
}

void Bubble(Picture& p) {
    const Shape ball = Circle({}, 0.93f);
    p.Fill(ball, Hex(0xc9f0ff, 0.3f), Hex(0xffc9f4, 0.4f));
    p.Fill(ball.Edge(0.08f), Hex(0xeaf9ff, 0.9f));
    p.Fill(Ellipse({0, 0.68f}, {0.28f, 0.11f}).Turned(40), kWhite.WithAlpha(0.9f));
}

void Rope(Picture& p) {
    const Shape strand = Line({{-1.06f, 0}, {1.06f, 0}}, 0.28f);
    p.Emboss(strand.Turned(45), Hex(0xe0bb7c));
    p.Emboss(strand.Turned(-45), Hex(0xe0bb7c));
    p.Emboss(Circle({}, 0.2f), Hex(0xe0bb7c));
}

void Ice(Picture& p) {
    const Shape pane = Box({}, {0.98f, 0.98f}, 0.12f);
    p.Fill(pane, Hex(0xcdeeff), Hex(0x8fc9ee));
    p.Fill(pane.Grown(-0.05f).Edge(0.08f) | Line({{-0.76f, 0.4f}, {-0.4f, 0.76f}}, 0.09f),
           kWhite.WithAlpha(0.7f));
}

void Water(Picture& p) {
    // Mirrored, the wave ends at y = -0.06 on both edges, so it runs on unbroken into a water cell
    // beside it.
    const Shape wave =
        Line({{0, 0.06f}, {0.33f, -0.06f}, {0.66f, 0.06f}, {1, -0.06f}}, 0.08f).Mirrored();
    p.Fill(WholeCell(), Hex(0x3aa6e8), Hex(0x1f6fc4));
    p.Fill(wave.Moved({0, 0.5f}) | wave | wave.Moved({0, -0.5f}), kWhite.WithAlpha(0.4f));
}

void Splash(Picture& p) {
    p.Fill(WholeCell(), Hex(0xd9649f));
    p.Fill(Circle({-0.72f, 0.72f}, 0.14f) | Circle({0.76f, -0.7f}, 0.11f), Hex(0xf5a3cb));
}

void Pipe(Picture& p) {
    // The half height of 2 runs past top and bottom, so pipes stacked in a column join. The
    // narrower second box leaves a dark edge of 0.1 on each side.
    p.Fill(Box({}, {0.8f, 2}), Hex(0x2c6e63));
    p.Fill(Box({}, {0.7f, 2}), Hex(0x4fb39f));
    p.Fill(Box({-0.4f, 0}, {0.1f, 2}), kWhite.WithAlpha(0.4f));
}

template <unsigned kRgb>
void Sofa(Picture& p) {
    const Color color = Hex(kRgb);
    p.Emboss(Box({0, 0.2f}, {0.76f, 0.62f}, 0.26f), Darker(color, 0.12f));
    p.Emboss(Box({0, -0.44f}, {0.74f, 0.34f}, 0.12f), Lighter(color, 0.15f));
    p.Emboss(Box({0.76f, -0.3f}, {0.19f, 0.5f}, 0.18f).Mirrored(), color);
}

// Some codes begin others, as "ot" does "oto". The check on the rest in ObstaclePicture tells them
// apart, so the order of rows is free as long as no code is another one plus a digit or "g".
constexpr std::pair<std::string_view, void (*)(Picture&)> kObstacles[] = {{"ot", Wood},
                                                                          {"obr", Brick<0xc9573f>},
                                                                          {"obg", Brick<0x98a0ad>},
                                                                          {"ocu", Cushion},
                                                                          {"oto", Toaster},
                                                                          {"opo", Popcorn},
                                                                          {"och", Cherry},
                                                                          {"brf", Flamingo},
                                                                          {"oj", JackInTheBox},
                                                                          {"opu", Pudding},
                                                                          {"oac", Acrylic},
                                                                          {"obu", Bubble},
                                                                          {"oro", Rope},
                                                                          {"th", Ice},
                                                                          {"tw", Water},
                                                                          {"tsp", Splash},
                                                                          {"tp", Pipe},
                                                                          {"tsf1", Sofa<0xe06a5a>},
                                                                          {"tsf2", Sofa<0x63b36b>},
                                                                          {"tsf3", Sofa<0xe8b64c>}};

// In a corner, where the piece on a tile does not hide it.
void AddHitPoints(Picture& picture, char digit) {
    const Vec2 corner{0.63f, -0.63f};
    picture.Fill(Circle(corner, 0.36f), kWhite);
    picture.Fill(Circle(corner, 0.31f), Hex(0x252a45));
    // The number is a label, not a shape, and holds one character, so hit points shown here end at
    // 9.
    picture.label = {std::string(1, digit), corner, 0.48f};
}

}  // namespace

std::optional<Picture> ObstaclePicture(std::string_view name) {
    // Has to come before the underscore is cut off, which loses the position. Names it turns down,
    // "obr3_x" for one, go on to the table as "obr3".
    if (std::optional<Picture> brick = BrickPiece(name)) return brick;
    // Without an underscore find gives npos, and substr then keeps the whole name.
    name = name.substr(0, name.find('_'));
    for (const auto& [code, paint] : kObstacles) {
        if (!name.starts_with(code)) continue;
        const std::string_view rest = name.substr(code.size());
        const bool hasHitPoints = rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9';
        // "oto3" meets "ot" first with the rest "o3", which is refused, and later "oto" with the
        // rest "3". A "g" is accepted and changes nothing in the picture.
        if (!rest.empty() && !hasHitPoints && rest != "g") continue;

        Picture picture;
        paint(picture);
        if (hasHitPoints) AddHitPoints(picture, rest[0]);
        return picture;
    }
    return std::nullopt;
}

}  // namespace rt::art
