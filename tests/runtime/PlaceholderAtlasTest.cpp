/*
 * Checks that the placeholder pictures of the pieces differ in shape, not just in colour, and that
 * the text on a picture follows from its name.
 */
#include "runtime/art/PlaceholderAtlas.h"

#include <set>

#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using PlaceholderAtlasTest = RuntimeTest;

rt::art::Picture PictureOf(const std::string& name) {
    return rt::art::PlaceholderFor({"Blocks", name});
}

TEST_F(PlaceholderAtlasTest, PiecesCanBeToldApartWithoutColour) {
    std::set<std::vector<bool>> seen;
    for (const char* prefix : {"b", "R0_b", "R1_b", "T_b", "B_b"}) {
        for (int colour = 1; colour <= 7; ++colour) {
            // A plain piece by its outline, a special by its white halo and emblem.
            const std::string name = prefix + std::to_string(colour);
            std::vector<bool> shape;
            for (const rt::art::Rgba& pixel : PictureOf(name).Rasterize(54)) {
                // The mask holds no colour. Only a small b marks a plain piece, so B_b counts as a
                // special, where a pixel is set if all four channels are 255.
                shape.push_back(name[0] == 'b' ? pixel[3] > 128 : std::ranges::min(pixel) == 255);
            }
            EXPECT_TRUE(seen.insert(shape).second) << name;
        }
    }
}

TEST_F(PlaceholderAtlasTest, LabelsAreHitPointsOrTheUnknownName) {
    // Unknown names are cut to five letters, so mystery gives myste. The number in b8 is past the
    // seven colours.
    const std::pair<const char*, const char*> labels[] = {
        {"ot", ""},   {"ot3", "3"}, {"oto", ""},      {"opu2_1", "2"},      {"th1", "1"},
        {"tsf1", ""}, {"b8", "b8"}, {"ot33", "ot33"}, {"mystery", "myste"}, {"TNT_b2", ""}};
    for (const auto& [name, label] : labels) EXPECT_EQ(PictureOf(name).label.text, label) << name;
}

}  // namespace
}  // namespace lark::test
