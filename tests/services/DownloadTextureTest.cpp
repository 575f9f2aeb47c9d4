/*
 * Checks the picture of an episode cell: how it is downloaded, shown, kept as a file and compared
 * with the server again in a later run. A test puts a PNG on the content server double, gives a
 * new cell its address, runs frames until the content client is idle, and then compares what the
 * cell shows and what the kept file holds. The temporary folder and the double's request counts
 * outlive a restart, but cells do not, so a test builds a new cell for the new run.
 */
#include <cmath>
#include <filesystem>

#include "platform/files/Files.h"
#include "platform/image/Png.h"
#include "runtime/core/World.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/RawImage.h"
#include "services/packages/ContentClient.h"
#include "services/texts/DownloadTexture.h"
#include "tests/support/ContentServerDouble.h"
#include "tests/support/OffscreenShots.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

namespace fs = std::filesystem;
using Fault = ContentServerDouble::Fault;

// The last part is also the name of the kept copy, so it has to match the one in Copy().
constexpr const char* kServerPath = "episode_data/EpisodeSelectImages/Img_episode_10011.png";

// A picture of the episode: a sky fading to the horizon, a sun and two hills. `hue` shifts the
// hills, so that two versions tell apart.
platform::Image Landscape(int width, int height, std::uint8_t hue) {
    // Pixels are appended row by row, four bytes each, so the loops must run over y outside and x
    // inside.
    platform::Image image{width, height};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Both run from 0 up to just under 1, with v counted from the top of the picture.
            const float u = static_cast<float>(x) / width, v = static_cast<float>(y) / height;
            // The ridges are heights in v: the near one stays between 0.50 and 0.74, the far one
            // between 0.42 and 0.62.
            const float near = 0.62f + 0.12f * std::sin(u * 5.0f + 1.0f);
            const float far = 0.52f + 0.10f * std::sin(u * 3.0f + 4.0f);
            // The factor height / width measures v in widths, so the sun is round in a picture
            // that is not square. At 160 x 100 its radius of 0.08 is 12.8 pixels.
            const float sun = std::hypot(u - 0.72f, (v - 0.28f) * height / width);
            std::array<std::uint8_t, 4> pixel{};
            // The order decides what covers what: the near hill hides the far one, and both would
            // hide the sun.
            if (v > near) {
                pixel = {std::uint8_t(60 + hue / 4), std::uint8_t(150 - 40 * v), 70, 255};
            } else if (v > far) {
                // The largest hue used here, 250, gives a blue of 130 + 125 = 255, which just
                // fills the byte.
                pixel = {std::uint8_t(120 + hue / 3), 170, std::uint8_t(130 + hue / 2), 255};
            } else if (sun < 0.08f) {
                pixel = {255, 214, 90, 255};
            } else {
                pixel = {std::uint8_t(130 + 90 * v), std::uint8_t(180 + 50 * v), 245, 255};
            }
            image.rgba.insert(image.rgba.end(), pixel.begin(), pixel.end());
        }
    }
    return image;
}

// Tests compare the kept file with a fresh encoding, which relies on the same pixels giving the
// same bytes.
std::string PngOf(const platform::Image& image) {
    return *platform::EncodePng(image);
}

class DownloadTextureTest : public RuntimeTest {
protected:
    std::string Address() const { return content.address() + kServerPath; }
    fs::path Copy() const {
        return temp.path() / "persistent" / "EpisodeTexture" / "Img_episode_10011.png";
    }
    // An episode cell's picture.
    static DownloadTexture& Cell() {
        // Each call adds another canvas and cell; earlier ones stay in the scene until the run
        // ends.
        rt::GameObject& canvas = rt::ui::AddCanvas("Cells").gameObject();
        rt::GameObject& cell = rt::ui::AddRect(canvas, "Picture", {{0, 100}, {640, 400}});
        cell.Add<rt::RawImage>();
        return cell.Add<DownloadTexture>();
    }
    // Covers the download and the work that follows it on the frame loop. A failed wait ends this
    // method but not the test that called it.
    void Settle() {
        ASSERT_TRUE(PumpUntil([this] { RunFrames(1); },
                              [] { return ContentClient::Instance()->IsIdle(); }));
    }
    void RestartWith(bool online) {
        runtime().Quit();
        Restart();
        // Use() is needed again for each run; without it the new run has no content server.
        if (online) content.Use();
    }
    // Returns a copy of the pixels, so pictures are compared by content and the result does not
    // depend on the cell. Nothing shown gives nullopt.
    static std::optional<platform::Image> Shown(const DownloadTexture& cell) {
        if (!cell.shown()) return std::nullopt;
        return *cell.shown();
    }

    ContentServerDouble content;
};

// A copy shows at once, and is checked once a run; a newer picture replaces what shows and the
// copy, whole.
TEST_F(DownloadTextureTest, APictureIsDownloadedKeptAndReplacedWhenTheServerHasANewerOne) {
    const platform::Image first = Landscape(64, 40, 0);
    // The same size as the first, so the hue is the only difference.
    const platform::Image second = Landscape(64, 40, 200);
    content.Put(kServerPath, PngOf(first));
    content.Use();
    DownloadTexture* cell = &Cell();
    cell->SetImage(Address());
    EXPECT_EQ(Shown(*cell), std::nullopt);
    Settle();
    EXPECT_EQ(Shown(*cell), first);
    EXPECT_EQ(*platform::ReadFile(Copy()), PngOf(first));

    RestartWith(true);
    // The earlier cell went with the run before, so the pointer must be set anew before it is
    // used.
    cell = &Cell();
    cell->SetImage(Address());
    EXPECT_EQ(Shown(*cell), first) << "from the copy, at once";
    Settle();
    // The check in the second run is answered with "not modified", and the copy stays in use.
    EXPECT_EQ(content.NotModified(kServerPath), 1);
    Cell().SetImage(Address());
    Settle();
    // One request for the first run's download and one for the second run's check; the second cell
    // in the same run adds none.
    EXPECT_EQ(content.Asked(kServerPath), 2) << "checked once a run";

    content.Put(kServerPath, PngOf(second));
    RestartWith(true);
    cell = &Cell();
    cell->SetImage(Address());
    EXPECT_EQ(Shown(*cell), first);
    Settle();
    EXPECT_EQ(Shown(*cell), second);
    EXPECT_EQ(*platform::ReadFile(Copy()), PngOf(second));

    RestartWith(false);
    cell = &Cell();
    cell->SetImage(Address());
    EXPECT_EQ(Shown(*cell), second) << "offline, from the copy";
    // The third request fetched the newer picture; the offline run adds none.
    EXPECT_EQ(content.Asked(kServerPath), 3);
}

// With no content server an episode's address is only its path there: a copy kept from a run that
// had one shows, and nothing is asked or logged as an error.
TEST_F(DownloadTextureTest, WithoutAContentServerAKeptCopyStillShows) {
    const platform::Image kept = Landscape(16, 10, 0);
    DownloadTexture* cell = &Cell();
    cell->SetImage(kServerPath);
    EXPECT_EQ(Shown(*cell), std::nullopt);
    ASSERT_TRUE(platform::WriteFileWhole(Copy(), PngOf(kept)));
    // The first cell was asked before the copy existed, so a new cell does the looking.
    cell = &Cell();
    cell->SetImage(kServerPath);
    Settle();
    EXPECT_EQ(Shown(*cell), kept);
    EXPECT_TRUE(content.requests().empty());
}

TEST_F(DownloadTextureTest, AnAddressThatNamesNoFileOrIsNoWebAddressIsRefused) {
    content.Use();
    const std::string base = content.address() + "episode_data/EpisodeSelectImages/";
    // The first seven addresses fail on their last part, among them one with encoded slashes. The
    // other three end in a proper file name and so get as far as the check of the scheme; the ftp
    // one shows that a local host does not excuse it.
    const struct {
        std::string address;
        const char* says;
    } cases[] = {
        {"", "names no file"},
        {base, "names no file"},
        {base + "..", "names no file"},
        {base + "a%2F..%2Fb.png", "names no file"},
        {base + "a\\b.png", "names no file"},
        {base + "x.png?version=2", "names no file"},
        {"javascript:alert(1)", "names no file"},
        {"file:///etc/passwd", "only https"},
        {"http://example.com/x.png", "only https"},
        {"ftp://127.0.0.1/x.png", "only https"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        DownloadTexture& cell = Cell();
        cell.SetImage(c.address);
        Settle();
        // Makes sure that at least one frame has run, even if the client was idle from the start.
        RunFrames(1);
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], testing::HasSubstr(c.says));
        EXPECT_EQ(Shown(cell), std::nullopt);
    }
    EXPECT_TRUE(content.requests().empty());
    // Not even the folder for the copies is created.
    EXPECT_FALSE(fs::exists(Copy().parent_path()));
}

TEST_F(DownloadTextureTest, APictureThatIsNoPictureWithinTheCapsIsRefusedAndWhatShowsStays) {
    const platform::Image kept = Landscape(16, 10, 0);
    // The cases stop at different checks. The 60 bytes keep the PNG signature (8) and the header
    // chunk (25), so "torn" is known as a PNG and fails later. 2049 x 2048 is one column more than
    // 2048 x 2048, and the last case is one byte over the limit.
    const struct {
        const char* what;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"garbage", "<html>not found</html>", "not a PNG"},
        {"torn", PngOf(kept).substr(0, 60), "damaged"},
        {"too many pixels",
         PngOf(platform::Image{2049, 2048, std::vector<std::uint8_t>(2049 * 2048 * 4)}), "beyond"},
        {"too many bytes", std::string(DownloadTexture::kMostImageBytes + 1, 'x'),
         "not downloaded"},
    };
    content.Use();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DownloadTexture& cell = Cell();
        // Puts a picture into the cell directly, with no copy on disk, so that a refused download
        // has something to leave in place.
        cell.gameObject().Get<rt::RawImage>()->texture =
            std::make_shared<const platform::Image>(kept);
        // A refused picture does not count as this run's check: each pass asks again and gets the
        // error for its own bytes.
        content.Put(kServerPath, c.bytes);
        cell.SetImage(Address());
        Settle();
        const std::vector<std::string> errors = TakeErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_THAT(errors[0], testing::HasSubstr(c.says));
        EXPECT_EQ(Shown(cell), kept);
        EXPECT_FALSE(fs::exists(Copy()));
    }
}

// Cells are reused as the list scrolls: only the last address asked for may show.
TEST_F(DownloadTextureTest, ANewAddressOnTheSameCellDropsTheEarlierDownload) {
    const platform::Image earlier = Landscape(16, 10, 0);
    const platform::Image later = Landscape(16, 10, 250);
    const std::string base = content.address() + "episode_data/EpisodeSelectImages/";
    content.Put("episode_data/EpisodeSelectImages/Img_episode_10011.png", PngOf(earlier));
    content.Put("episode_data/EpisodeSelectImages/Img_episode_10012.png", PngOf(later));
    content.Use();
    // The double takes requests but holds back the answers, which keeps both downloads open at
    // once.
    content.SetFault(Fault::Silent);
    DownloadTexture& cell = Cell();
    cell.SetImage(base + "Img_episode_10011.png");
    // The first request must have reached the server before the address changes; otherwise there
    // is no earlier download to drop.
    ASSERT_TRUE(
        PumpUntil([this] { RunFrames(1); }, [&] { return content.requests().size() == 1; }));
    cell.SetImage(base + "Img_episode_10012.png");
    ASSERT_TRUE(
        PumpUntil([this] { RunFrames(1); }, [&] { return content.requests().size() == 2; }));
    content.SetFault(Fault::None);
    // One release for each of the two requests held.
    content.Release();
    content.Release();
    Settle();
    EXPECT_EQ(Shown(cell), later);
    EXPECT_FALSE(fs::exists(Copy())) << "the earlier picture is not kept either";
}

TEST_F(DownloadTextureTest, ADamagedCopyIsSetAsideAndDownloadedAgain) {
    // Begins with a valid PNG signature, so the copy is taken for a PNG and fails on what comes
    // after.
    ASSERT_TRUE(platform::WriteFileWhole(Copy(), "\x89PNG\r\n\x1a\ntorn"));
    const platform::Image picture = Landscape(32, 20, 0);
    content.Put(kServerPath, PngOf(picture));
    content.Use();
    DownloadTexture& cell = Cell();
    cell.SetImage(Address());
    Settle();
    const std::vector<std::string> errors = TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("is damaged"));
    // Setting aside keeps the damaged bytes as they were, under a new name.
    EXPECT_EQ(*platform::ReadFile(Copy().string() + ".bad0"), "\x89PNG\r\n\x1a\ntorn");
    EXPECT_EQ(Shown(cell), picture);
}

TEST_F(DownloadTextureTest, Screenshot) {
    OffscreenShots shots(temp.path() / "shots");
    shots.Open(runtime());
    // The order -1 puts the frame behind the cell's canvas. At 700 x 460 around 640 x 400 it shows
    // 30 units on each side.
    rt::GameObject& canvas = rt::ui::AddCanvas("Backdrop", -1).gameObject();
    rt::ui::AddPanel(canvas, "Frame", {{0, 100}, {700, 460}}, {0.95f, 0.9f, 0.8f, 1}, 24);
    content.Put(kServerPath, PngOf(Landscape(160, 100, 60)));
    content.Use();
    DownloadTexture& cell = Cell();
    cell.SetImage(Address());
    Settle();
    RunFrames(2);
    const rt::sdl::Screenshot shot = shots.Capture();
    // The picture's middle is 640 x 400 canvas units over the screen's middle, raised by 100.
    const rt::Rect where = rt::Layout::Of(cell.gameObject()).where.ScreenBounds();
    // Takes a point as fractions of the picture's screen rectangle, with v counted from the
    // bottom, the other way round from Landscape().
    const auto at = [&](float u, float v) {
        return shot.At(static_cast<int>(where.x + u * where.width),
                       static_cast<int>(where.y + v * where.height));
    };
    // The sun's centre is at 0.28 from the top, so 1 - 0.28 = 0.72 here. Likewise 0.05 is 0.95
    // from the top, well below the near ridge, where blue is 70 for each hue.
    EXPECT_EQ(at(0.72f, 0.72f), (rt::art::Rgba{255, 214, 90, 255})) << "the sun";
    EXPECT_EQ(at(0.5f, 0.05f)[2], 70) << "the near hill";
    EXPECT_TRUE(shots.Keep(shot, "downloaded_picture"));
}

}  // namespace
}  // namespace lark::test
