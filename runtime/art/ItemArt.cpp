/*
 * Looks a name up in a table and paints the picture that goes with it. ItemPicture compares the
 * name with the entries of kItems and calls the paint function of the match; an unlisted name
 * gives an empty optional. Those functions take no arguments, so pictures that differ in size,
 * direction or fill share one painter with a parameter and reach it through small wrappers. A
 * badge has to be painted before what lies on it.
 */
#include "runtime/art/ItemArt.h"

namespace rt::art {

namespace {

constexpr Color kItemBadge = Hex(0x3f7fd9);
constexpr Color kBoosterBadge = Hex(0x2fa36b);
constexpr Color kSteel = Hex(0xaab4c4);
constexpr Color kWood = Hex(0xb7793d);
constexpr Color kRocketRed = Hex(0xf0463c);
constexpr Color kFlame = Hex(0xffb020);

void ItemBadge(Picture& p) {
    p.Emboss(Circle({}, 0.94f), kItemBadge);
}

void BoosterBadge(Picture& p) {
    p.Emboss(Box({}, {0.9f, 0.9f}, 0.26f), kBoosterBadge);
}

// A cut stone: a flat table, a crown and a pointed pavilion, with lit facets.
Picture Jewel() {
    const Color stone = Hex(0x36c8f0);
    const Shape outline =
        Polygon({{-0.42f, 0.62f}, {0.42f, 0.62f}, {0.86f, 0.16f}, {0, -0.8f}, {-0.86f, 0.16f}});
    Picture p;
    // This base is a little larger than the outline and stays visible as the rim and where no
    // facet is laid: the crown's corners and the left of the pavilion. Only the right of the
    // pavilion is darkened, so the light seems to come from the left.
    p.Emboss(outline.Grown(0.04f), stone);
    p.Fill(Polygon({{-0.42f, 0.62f}, {0.42f, 0.62f}, {0.24f, 0.16f}, {-0.24f, 0.16f}}),
           Lighter(stone, 0.55f), Lighter(stone, 0.3f));
    p.Fill(Polygon({{-0.24f, 0.16f}, {0.24f, 0.16f}, {0, -0.7f}}), Lighter(stone, 0.25f), stone);
    p.Fill(Polygon({{0.86f, 0.16f}, {0.24f, 0.16f}, {0, -0.7f}}), Darker(stone, 0.25f));
    p.Fill(Star(4, 0.2f, 0.05f).Moved({-0.46f, 0.42f}), kWhite);
    return p;
}

Picture Hammer() {
    Picture p;
    ItemBadge(p);
    const float tilt = 35;
    // Handle, head and highlight are laid out upright and turned by one angle about the picture's
    // centre, which keeps them joined. The handle runs up to y = 0.34, under the head that begins
    // at 0.18.
    p.Emboss(Box({0, -0.18f}, {0.1f, 0.52f}, 0.08f).Turned(tilt), kWood);
    p.Emboss(Box({0, 0.38f}, {0.5f, 0.2f}, 0.06f).Turned(tilt), kSteel);
    p.Fill(Box({0, 0.46f}, {0.44f, 0.05f}).Turned(tilt), Lighter(kSteel, 0.5f));
    return p;
}

// A double-headed arrow: the row rocket flies both ways along its row.
Shape DoubleArrow() {
    // Only the right half is listed. It starts at x = -0.2, beyond the middle, so the half and its
    // mirror image overlap and leave no seam.
    return Polygon({{-0.2f, 0.17f},
                    {0.28f, 0.17f},
                    {0.28f, 0.38f},
                    {0.72f, 0},
                    {0.28f, -0.38f},
                    {0.28f, -0.17f},
                    {-0.2f, -0.17f}})
        .Grown(0.05f)
        .Mirrored();
}

Picture LineRocket(float degrees) {
    Picture p;
    ItemBadge(p);
    const Shape arrows = DoubleArrow().Turned(degrees);
    // The same shape grown by 0.06 and painted first leaves a white outline around the red.
    p.Fill(arrows.Grown(0.06f), kWhite);
    p.Emboss(arrows, kRocketRed);
    return p;
}

Picture Bomb() {
    const Vec2 body{-0.08f, -0.14f};
    // Shared by the fuse's end, the star and its bright core, so a change here moves them
    // together.
    const Vec2 spark{0.5f, 0.56f};
    Picture p;
    ItemBadge(p);
    p.Fill(Line({{0.18f, 0.34f}, {0.3f, 0.52f}, spark}, 0.09f), Hex(0xf3e2bd));
    p.Emboss(Circle(body, 0.5f) | Box({0.16f, 0.3f}, {0.14f, 0.1f}, 0.03f).Turned(-40),
             Hex(0x383c4a));
    p.Fill(Circle(body + Vec2{-0.18f, 0.2f}, 0.12f), kWhite.WithAlpha(0.45f));
    p.Fill(Star(7, 0.22f, 0.1f).Moved(spark), Hex(0xff7b1c));
    p.Fill(Circle(spark, 0.08f), Hex(0xfff3a0));
    return p;
}

// A rocket ship climbing to the right, its flame behind it.
Picture RocketShip() {
    Picture p;
    BoosterBadge(p);
    const float tilt = -45;
    p.Fill(Ellipse({0, -0.6f}, {0.17f, 0.28f}).Turned(tilt), kFlame);
    // Mirrored before it is turned, while the ship still stands upright on the mirror's axis.
    // Turned first, the second fin would land across the picture and not on the hull's other side.
    p.Emboss(Polygon({{0.1f, -0.08f}, {0.44f, -0.46f}, {0.4f, -0.6f}, {0.1f, -0.44f}})
                 .Mirrored()
                 .Turned(tilt),
             kRocketRed);
    p.Emboss((Ellipse({0, -0.02f}, {0.24f, 0.5f}) | Circle({0, 0.24f}, 0.24f)).Turned(tilt),
             Hex(0xeef1f6));
    p.Fill(Circle({0, 0.1f}, 0.11f).Turned(tilt), Hex(0x4aa8e8));
    return p;
}

// Three sticks of dynamite held by a band.
Picture DynamiteBundle() {
    Picture p;
    BoosterBadge(p);
    p.Fill(Line({{0, 0.44f}, {0.1f, 0.6f}, {0.28f, 0.66f}}, 0.07f), Hex(0xf3e2bd));
    for (const float x : {-0.34f, 0.34f, 0.0f}) {
        p.Emboss(Box({x, -0.06f}, {0.16f, 0.5f}, 0.08f), kRocketRed);
    }
    p.Fill(Box({0, -0.06f}, {0.54f, 0.07f}), Hex(0x383c4a));
    p.Fill(Star(6, 0.17f, 0.08f).Moved({0.3f, 0.68f}), kFlame);
    return p;
}

Picture Saucer() {
    Picture p;
    BoosterBadge(p);
    const Shape dome = Circle({0, 0.14f}, 0.32f);
    const Shape hull = Ellipse({0, -0.14f}, {0.66f, 0.26f});
    // Dome and hull are joined before growing, so one white outline runs around both and none
    // shows between them.
    p.Fill((dome | hull).Grown(0.05f), kWhite);
    p.Emboss(dome, Hex(0x7fe3ff));
    p.Emboss(hull, Hex(0x5b5fa8));
    for (const float x : {-0.36f, 0.0f, 0.36f}) {
        p.Fill(Circle({x, -0.18f}, 0.08f), Hex(0xffdc2e));
    }
    return p;
}

// A heap of cut stones that grows with the pack: one to six, in rows from the bottom.
Picture JewelHeap(int stones) {
    // A heap of n uses the first n places: three stones make the bottom row, the sixth is the top.
    // With six places, the count has to be 1 to 6.
    constexpr Vec2 kPlaces[] = {{0, -0.2f},      {-0.42f, -0.34f}, {0.42f, -0.34f},
                                {-0.22f, 0.28f}, {0.22f, 0.28f},   {0, 0.66f}};
    const Picture stone = Jewel();
    Picture p;
    const float scale = stones == 1 ? 0.8f : 0.48f;
    // The lower stones last, so that they lie in front.
    for (int k = stones - 1; k >= 0; --k) {
        p.Stamp(stone, stones == 1 ? Vec2{0, 0} : kPlaces[k], scale);
    }
    return p;
}

// Fixes the count at compile time, because the table holds plain function pointers without
// arguments.
template <int N>
Picture JewelHeapOf() {
    return JewelHeap(N);
}

// A pink pig with a coin slot on its back, its glass belly showing how full it is.
Picture Pig(float fill) {
    const Color pink = Hex(0xf49ac1);
    Picture p;
    p.Emboss(Polygon({{-0.5f, 0.42f}, {-0.28f, 0.78f}, {-0.16f, 0.46f}}), Darker(pink, 0.1f));
    p.Emboss(Polygon({{0.5f, 0.42f}, {0.28f, 0.78f}, {0.16f, 0.46f}}), Darker(pink, 0.1f));
    for (const float x : {-0.42f, 0.42f}) p.Emboss(Box({x, -0.7f}, {0.13f, 0.16f}, 0.05f), pink);
    p.Emboss(Ellipse({0, -0.02f}, {0.86f, 0.7f}), pink);
    const Shape belly = Ellipse({0, -0.12f}, {0.5f, 0.42f});
    p.Fill(belly, Hex(0x5a3d63));
    if (fill > 0) {
        // The belly spans y from -0.54 to 0.3, a height of 0.84, so a fill of 0.5 puts the level
        // at -0.12 and 1 at the top. The box runs from -0.6, just below the belly, up to that
        // level, and the belly's shape rounds it off.
        const float top = -0.54f + 0.84f * fill;
        p.Fill(belly & Box({0, (top - 0.6f) / 2}, {0.6f, (top + 0.6f) / 2}), Hex(0x36c8f0),
               Hex(0x1d8fc0));
    }
    p.Fill(Box({0, 0.56f}, {0.2f, 0.04f}, 0.03f), Darker(pink, 0.45f));
    p.Emboss(Ellipse({0.74f, 0.02f}, {0.16f, 0.14f}), Lighter(pink, 0.2f));
    for (const float y : {0.06f, -0.02f}) p.Fill(Circle({0.74f, y}, 0.03f), Darker(pink, 0.5f));
    return p;
}

Picture PigEmpty() {
    return Pig(0);
}

Picture PigHalf() {
    return Pig(0.5f);
}

Picture PigFull() {
    return Pig(1);
}

struct Item {
    std::string_view name;
    Picture (*paint)();
};

Picture RowRocket() {
    return LineRocket(0);
}

Picture ColumnRocket() {
    return LineRocket(90);
}

// Names are matched whole and with their case. A new picture needs a row here to be found.
constexpr Item kItems[] = {{"Jewel", Jewel},
                           {"Item_Hammer", Hammer},
                           {"Item_HRocket", RowRocket},
                           {"Item_VRocket", ColumnRocket},
                           {"Item_Bomb", Bomb},
                           {"Booster_Rocket", RocketShip},
                           {"Booster_TNT", DynamiteBundle},
                           {"Booster_UFO", Saucer},
                           {"icon_jam_1", JewelHeapOf<1>},
                           {"icon_jam_2", JewelHeapOf<2>},
                           {"icon_jam_3", JewelHeapOf<3>},
                           {"icon_jam_4", JewelHeapOf<4>},
                           {"icon_jam_5", JewelHeapOf<5>},
                           {"icon_jam_6", JewelHeapOf<6>},
                           {"Pig_Empty", PigEmpty},
                           {"Pig_Half", PigHalf},
                           {"Pig_Full", PigFull}};

}  // namespace

std::optional<Picture> ItemPicture(std::string_view name) {
    for (const Item& item : kItems) {
        if (item.name == name) return item.paint();
    }
    return std::nullopt;
}

}  // namespace rt::art
