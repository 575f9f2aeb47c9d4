/*
 * Paints a picture from nothing but its name. EpisodePicture tries the fixed names first, then the
 * prefixes and suffixes that carry a number, and returns an empty optional when none fits. The
 * digits of a decoration's number choose a painter from kKinds and a variant counted from 0, which
 * most painters turn into colours, shape or pattern. Painters add to the Picture they are given
 * from back to front, with the centre at 0 and the edges near 1.
 */
#include "runtime/art/EpisodeArt.h"

#include <array>
#include <charconv>
#include <string>

namespace rt::art {

namespace {

// Three alternatives per slot, each in colours of its own.
constexpr std::array<Color, 3> kMain = {Hex(0xd0483c), Hex(0x2f9c95), Hex(0xe0a92e)};
constexpr std::array<Color, 3> kTrim = {Hex(0xf5d6a0), Hex(0x20435f), Hex(0x6b3d8f)};
constexpr Color kWood = Hex(0x9a6434);
constexpr Color kDarkWood = Hex(0x5e3b1c);

// Wraps, so variants beyond the third reuse the colours: 4 gives index 1. The cast would turn a
// negative variant into a huge index, so it has to be 0 or more; Decoration clamps it.
Color MainOf(int variant) {
    return kMain[static_cast<std::size_t>(variant) % kMain.size()];
}
Color TrimOf(int variant) {
    return kTrim[static_cast<std::size_t>(variant) % kTrim.size()];
}

// A pattern that tells the alternatives apart beyond their colour: none, dots, stripes.
void Pattern(Picture& p, const Shape& area, int variant, Color color) {
    // The marks are laid out around the picture's centre, not the area's, and then cut to the
    // area. Moving a shape therefore changes which marks fall on it.
    if (variant % 3 == 1) {
        for (int k = -2; k <= 2; ++k)
            p.Fill(area & Circle({0.3f * static_cast<float>(k), 0}, 0.07f), color);
    } else if (variant % 3 == 2) {
        for (int k = -3; k <= 3; ++k)
            p.Fill(area & Box({0.22f * static_cast<float>(k), 0}, {0.04f, 1}), color);
    }
}

void Sofa(Picture& p, int v) {
    const Color c = MainOf(v);
    p.Emboss(Box({0, 0.1f}, {0.8f, 0.35f}, 0.15f), Darker(c, 0.15f));
    const Shape seat = Box({0, -0.25f}, {0.85f, 0.22f}, 0.1f);
    p.Emboss(seat, c);
    Pattern(p, seat, v, TrimOf(v));
    p.Emboss(Box({-0.85f, -0.1f}, {0.14f, 0.38f}, 0.1f), Darker(c, 0.25f));
    p.Emboss(Box({0.85f, -0.1f}, {0.14f, 0.38f}, 0.1f), Darker(c, 0.25f));
    p.Fill(Box({-0.7f, -0.6f}, {0.05f, 0.12f}), kDarkWood);
    p.Fill(Box({0.7f, -0.6f}, {0.05f, 0.12f}), kDarkWood);
}

void Crates(Picture& p, int /*v*/) {
    for (const Vec2 at : {Vec2{-0.42f, -0.42f}, Vec2{0.42f, -0.42f}, Vec2{0, 0.38f}}) {
        p.Emboss(Box(at, {0.38f, 0.36f}, 0.04f), kWood);
        p.Fill(Line({at + Vec2{-0.3f, -0.28f}, at + Vec2{0.3f, 0.28f}}, 0.06f), kDarkWood);
    }
}

void Rug(Picture& p, int v) {
    // Odd variants are oval, even ones rectangular. Border and pattern come from the same shape
    // shrunk, so both follow either outline.
    const Shape rug = v % 2 ? Ellipse({}, {0.95f, 0.45f}) : Box({}, {0.95f, 0.45f}, 0.08f);
    p.Emboss(rug, MainOf(v));
    p.Fill(rug.Grown(-0.12f).Edge(0.04f), TrimOf(v));
    Pattern(p, rug.Grown(-0.2f), v, TrimOf(v));
}

void Lamp(Picture& p, int v) {
    p.Fill(Box({0, -0.35f}, {0.05f, 0.5f}), kDarkWood);
    p.Emboss(Ellipse({0, -0.85f}, {0.35f, 0.1f}), kDarkWood);
    const Shape shade = v % 2 ? Polygon({{-0.45f, 0.1f}, {0.45f, 0.1f}, {0.25f, 0.75f}, {-0.25f, 0.75f}})
                              : Circle({0, 0.4f}, 0.38f);
    p.Emboss(shade, MainOf(v));
    // Shifted by one against the colours: variant 0 gets dots, 1 stripes and 2 a plain shade.
    Pattern(p, shade, v + 1, TrimOf(v));
}

void Plant(Picture& p, int v) {
    p.Emboss(Polygon({{-0.35f, -0.3f}, {0.35f, -0.3f}, {0.25f, -0.9f}, {-0.25f, -0.9f}}),
             MainOf(v));
    const Color leaf = v == 2 ? Hex(0x8fbf3a) : (v == 1 ? Hex(0x2e8b57) : Hex(0x4caf50));
    // One leaf more per variant, fanned evenly from -60 to 60 degrees. Variant 0 has three, at
    // -60, 0 and 60. The divisor is the leaf count less one and stays above zero because v is not
    // negative.
    for (int k = 0; k < 3 + v; ++k) {
        const float a = -60 + 120 * static_cast<float>(k) / static_cast<float>(2 + v);
        p.Emboss(Ellipse({0, 0.25f}, {0.14f, 0.45f}).Turned(a), leaf);
    }
}

void Frame(Picture& p, int v) {
    const Shape frame = v == 1 ? Ellipse({}, {0.65f, 0.8f}) : Box({}, {0.75f, 0.6f}, 0.03f);
    p.Emboss(frame, v == 2 ? Hex(0xc9a227) : kDarkWood);
    p.Fill(frame.Grown(-0.12f), Hex(0x9ad0ec), Hex(0x7fb069));
    p.Fill(Circle({0.25f, 0.2f}, 0.12f), MainOf(v));
}

void Curtains(Picture& p, int v) {
    p.Fill(Box({0, 0.85f}, {0.95f, 0.05f}), kDarkWood);
    const Color c = MainOf(v);
    for (const float x : {-0.6f, 0.6f}) {
        const Shape drape = Box({x, 0}, {0.3f, 0.8f}, 0.1f);
        p.Emboss(drape, c);
        // Both drapes use one set of marks centred between them, so the sides mirror each other:
        // stripes land at x = -0.66 and -0.44 on the left, 0.44 and 0.66 on the right.
        Pattern(p, drape, v, TrimOf(v));
    }
}

void Fence(Picture& p, int /*v*/) {
    for (int k = -2; k <= 2; ++k) {
        const float x = 0.38f * static_cast<float>(k);
        p.Emboss(Box({x, -0.1f}, {0.12f, 0.6f}, 0.02f).Turned(static_cast<float>(k * 7)),
                 Hex(0x8d7b68));
    }
    p.Emboss(Box({0, 0.1f}, {0.9f, 0.06f}).Turned(-8), Hex(0x6d5d4b));
}

void Table(Picture& p, int v) {
    const Shape top = v == 1 ? Ellipse({0, 0.2f}, {0.85f, 0.18f}) : Box({0, 0.2f}, {0.85f, 0.1f});
    p.Emboss(top, MainOf(v));
    for (const float x : {-0.6f, 0.6f}) p.Emboss(Box({x, -0.35f}, {0.06f, 0.45f}), kDarkWood);
    p.Fill(Box({0, 0.32f}, {0.2f, 0.05f}), TrimOf(v));
}

void Chairs(Picture& p, int v) {
    for (const float x : {-0.45f, 0.45f}) {
        p.Emboss(Box({x, 0.35f}, {0.25f, 0.35f}, 0.05f), MainOf(v));
        p.Emboss(Box({x, -0.1f}, {0.3f, 0.08f}), Darker(MainOf(v), 0.2f));
        p.Fill(Box({x - 0.22f, -0.55f}, {0.04f, 0.38f}), kDarkWood);
        p.Fill(Box({x + 0.22f, -0.55f}, {0.04f, 0.38f}), kDarkWood);
    }
}

void Bookshelf(Picture& p, int v) {
    p.Emboss(Box({}, {0.6f, 0.9f}, 0.03f), v == 2 ? Hex(0x3b3b3b) : kWood);
    for (int shelf = 0; shelf < 3; ++shelf) {
        const float y = -0.55f + 0.55f * static_cast<float>(shelf);
        for (int book = 0; book < 5; ++book) {
            const float x = -0.42f + 0.2f * static_cast<float>(book);
            // Odd books take the main colour, even ones step through the trims. For v = 0, books
            // 0, 2 and 4 use trims 0, 2 and 1.
            p.Fill(Box({x, y + 0.05f}, {0.07f, 0.18f}), book % 2 ? MainOf(v) : TrimOf(v + book));
        }
    }
}

void Clock(Picture& p, int v) {
    p.Emboss(Box({0, -0.1f}, {0.35f, 0.85f}, 0.1f), v == 1 ? Hex(0x3a2a1a) : kWood);
    p.Emboss(Circle({0, 0.4f}, 0.28f), Hex(0xf4efe1));
    p.Fill(Line({{0, 0.4f}, {0, 0.6f}}, 0.04f), kDarkWood);
    p.Fill(Line({{0, 0.4f}, {0.14f, 0.4f}}, 0.04f), kDarkWood);
    p.Fill(Circle({0, -0.45f}, 0.12f), MainOf(v));
}

void Fireplace(Picture& p, int v) {
    const Color brick = v == 1 ? Hex(0x8a8a8a) : (v == 2 ? Hex(0xe8e0d0) : Hex(0xa0503c));
    p.Emboss(Box({0, -0.1f}, {0.85f, 0.75f}, 0.03f), brick);
    p.Fill(Box({0, -0.3f}, {0.45f, 0.45f}, 0.2f), Hex(0x2a1a10));
    p.Fill(Polygon({{-0.25f, -0.7f}, {0.25f, -0.7f}, {0, -0.05f}}), Hex(0xff8c1a));
    p.Emboss(Box({0, 0.7f}, {0.95f, 0.08f}), MainOf(v));
}

using Draw = void (*)(Picture&, int);
// By slot: the first episode's slots, then the second's.
constexpr Draw kKinds[] = {Sofa,  Crates, Rug,    Lamp,      Plant, Frame,    Curtains,
                           Fence, Table,  Chairs, Bookshelf, Clock, Fireplace};

// Succeeds only if all that stands before the suffix is one non-negative int. from_chars skips no
// spaces, takes no plus sign and reports an error for missing digits and for overflow; the end
// check rejects trailing text. So "12a_img", "_img" and "-5_img" give nothing.
std::optional<int> NumberBefore(std::string_view name, std::string_view suffix) {
    if (!name.ends_with(suffix)) return std::nullopt;
    name.remove_suffix(suffix.size());
    int number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size() || number < 0) return std::nullopt;
    return number;
}

std::optional<int> NumberAfter(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) return std::nullopt;
    return NumberBefore(name.substr(prefix.size()), "");
}

// The decoration picture of an id: slot id x 10 + item (1 on), or x 10 for the slot's own.
Picture Decoration(int id) {
    // Worked through: 1032 is slot id 103, item 2. That gives subNo 1 and slot 2, so kind 2, a
    // Rug, in variant 1. 2032 has subNo 2, which adds 7 and gives kind 9, Chairs.
    const int slotId = id / 10;
    const int item = id % 10;
    const int subNo = slotId / 100 % 10;
    const int slot = slotId % 100 - 1;
    // The 7 is the number of entries before Fence, where the second episode's begin, so a new
    // entry in the first group changes it too. The outer max catches a slot id ending in 00, whose
    // slot is -1, and the remainder keeps high slots inside the table.
    const int kind = std::max(0, slot + 7 * std::max(0, subNo - 1)) %
                     static_cast<int>(std::size(kKinds));
    Picture p;
    // Items 0 and 1 both yield variant 0; item 9 yields 8, the highest a painter gets from here.
    kKinds[kind](p, std::max(0, item - 1));
    return p;
}

Picture Room(bool blueprint) {
    Picture p;
    if (blueprint) {
        p.Fill(Box({}, {1, 1}), Hex(0x1f4e8c), Hex(0x163a6b));
        for (int k = -4; k <= 4; ++k) {
            const float at = 0.22f * static_cast<float>(k);
            p.Fill(Box({at, 0}, {0.004f, 1}), Hex(0x4d7fc0));
            p.Fill(Box({0, at}, {1, 0.004f}), Hex(0x4d7fc0));
        }
        const Color line = Hex(0xe6f0ff);
        p.Fill(Polygon({{-0.6f, 0.1f}, {0, 0.6f}, {0.6f, 0.1f}}).Edge(0.02f), line);
        p.Fill(Box({0, -0.3f}, {0.5f, 0.4f}).Edge(0.02f), line);
        p.Fill(Box({-0.2f, -0.45f}, {0.1f, 0.25f}).Edge(0.015f), line);
        p.Fill(Box({0.22f, -0.2f}, {0.12f, 0.1f}).Edge(0.015f), line);
        return p;
    }
    p.Fill(Box({0, 0.25f}, {1, 0.75f}), Hex(0xf1e3c8), Hex(0xe2cfa9));   // The wall.
    p.Fill(Box({0, -0.75f}, {1, 0.25f}), Hex(0xb9864f), Hex(0x94663a));  // The floor.
    p.Fill(Box({0, -0.5f}, {1, 0.02f}), Hex(0x7a5430));
    p.Fill(Box({0.4f, 0.45f}, {0.22f, 0.25f}, 0.02f), Hex(0xbfe3f5), Hex(0x9fd0ea));  // A window.
    p.Fill(Box({0.4f, 0.45f}, {0.22f, 0.25f}, 0.02f).Edge(0.025f), Hex(0xffffff));
    return p;
}

Picture SlotIcon(bool clears) {
    Picture p;
    p.Emboss(Circle({}, 0.9f), clears ? Hex(0xd9534f) : Hex(0x3f9dd9));
    if (clears) {
        p.Fill(Line({{-0.35f, -0.35f}, {0.35f, 0.35f}}, 0.16f), kWhite);
        p.Fill(Line({{-0.35f, 0.35f}, {0.35f, -0.35f}}, 0.16f), kWhite);
    } else {
        p.Fill(Polygon({{-0.45f, -0.1f}, {0, 0.4f}, {0.45f, -0.1f}}), kWhite);
        p.Fill(Box({0, -0.35f}, {0.3f, 0.25f}), kWhite);
    }
    return p;
}

Picture Finger() {
    Picture p;
    const Color skin = Hex(0xffd7b0);
    p.Emboss(Box({0, 0.35f}, {0.14f, 0.45f}, 0.14f), skin);
    p.Emboss(Box({0.1f, -0.3f}, {0.42f, 0.38f}, 0.2f), skin);
    return p;
}

}  // namespace

std::optional<Picture> EpisodePicture(std::string_view name) {
    if (name == "fx_finger") return Finger();
    if (name == "SlotIcon_0") return SlotIcon(false);
    if (name == "SlotIcon_1") return SlotIcon(true);
    // Only the presence of a number counts, so code 0 passes too; its value does not change the
    // room.
    if (NumberAfter(name, "episode_bg_") || NumberAfter(name, "ingame_bg_")) return Room(false);
    if (NumberAfter(name, "blueprint_")) return Room(true);
    // An id under 10 leaves slot id 0 after the division, so it is refused here.
    if (const auto id = NumberBefore(name, "_img"); id && *id >= 10) return Decoration(*id);
    if (const auto id = NumberBefore(name, "_icon"); id && *id >= 10) {
        Picture p;
        p.Emboss(Circle({}, 0.94f), Hex(0xf6efe0));
        // Stamped after the badge and scaled to 0.72, which leaves a rim of the badge around it.
        p.Stamp(Decoration(*id), {}, 0.72f);
        return p;
    }
    return std::nullopt;
}

}  // namespace rt::art
