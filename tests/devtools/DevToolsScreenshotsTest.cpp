/*
 * Draws the developer tools off-screen, saves pictures of them, and tests the upload of a
 * screenshot to the tools server. An upload runs as a routine on the capture component: it takes
 * the frame, sends it as a form and reports through a callback, which the tests wait for. The
 * picture received is decoded again with libjpeg and compared with the frame by average colour.
 * Further tests cover a server error and an upload whose owner is destroyed halfway.
 */
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include "board/flow/GameManager.h"
#include "devtools/screenshot/ScreenCaptureAndSend.h"
#include "level_ui/UIIngameMain.h"
#include "runtime/core/World.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Layout.h"
#include "tests/devtools/DevToolsTest.h"
#include "tests/support/OffscreenShots.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Field;

// Three bytes per pixel in the order red, green, blue, row after row with no padding. A size of 0
// by 0 means that decoding failed.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

// Back from JPEG, or empty for bytes that are none.
Decoded DecodeJpeg(const std::string& bytes) {
    // Zeroed, so that the clean-up after a jump finds nothing to free if creating the decoder is
    // what failed.
    jpeg_decompress_struct info{};
    // The manager has to stay the first member: libjpeg hands back a pointer to it, and the
    // handler casts that to the whole struct to reach the jump buffer.
    struct Error {
        jpeg_error_mgr manager;
        std::jmp_buf jump;
    } error;
    info.err = jpeg_std_error(&error.manager);
    // libjpeg's own handler ends the process, and a replacement must not return to the library, so
    // this one jumps out.
    error.manager.error_exit = [](j_common_ptr common) {
        std::longjmp(reinterpret_cast<Error*>(common->err)->jump, 1);
    };
    Decoded decoded;
    // Reached a second time, with a nonzero value, when any libjpeg call below fails. It has to be
    // set before the first of them.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return {};
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // Reading the header picks a default output format, so this has to come after it and before
    // decompression starts.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    decoded.width = static_cast<int>(info.output_width);
    decoded.height = static_cast<int>(info.output_height);
    decoded.rgb.resize(static_cast<std::size_t>(decoded.width) * decoded.height * 3);
    // Each read moves output_scanline on by the rows it delivered. With a width of 100, row 2 is
    // written from byte 2 * 100 * 3 = 600.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row =
            decoded.rgb.data() + static_cast<std::size_t>(info.output_scanline) * decoded.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return decoded;
}

// The developer tools' screens, drawn off-screen for a person to look at, and the screenshot
// upload, which needs a drawn frame.
class DevToolsScreenshotsTest : public DevToolsTest {
protected:
    // Opened in the constructor, so that drawing is already on when a test body runs its first
    // frame.
    DevToolsScreenshotsTest() { shots_.Open(runtime()); }
    void Shoot(const std::string& name, std::initializer_list<std::string_view> parts) {
        std::vector<const rt::GameObject*> regions;
        for (const std::string_view part : parts) {
            const rt::GameObject* region = rt::World::Current().FindByName(part);
            EXPECT_NE(region, nullptr) << part;
            regions.push_back(region);
        }
        shots_.Shoot(name, regions);
    }
    devtools::ScreenCaptureAndSend& Capture() {
        return *rt::World::Current().Find<devtools::ScreenCaptureAndSend>();
    }
    // One upload, as the button starts it, to its end.
    std::optional<bool> Upload(int level = 5) {
        // Stays empty until the callback runs, which keeps no answer apart from a reported
        // failure.
        std::optional<bool> result;
        Capture().StartRoutine(
            Capture().RecordFrame(tools.address(), level, true, devtools::kAppNameAbbrev,
                                  {this, [&result](bool succeeded) { result = succeeded; }}));
        EXPECT_TRUE(Await([&] { return result.has_value(); }));
        return result;
    }

    OffscreenShots shots_{"/tmp/larkspire-devtools-shots"};
};

TEST_F(DevToolsScreenshotsTest, TheCheatPanel) {
    Play(LevelFromPicture(kWholeBoardOfColours));
    Shoot("cheat_button", {"CheatButton", "Capture"});
    GameManager::Instance()->uiMain->ShowCheat();
    RunFrames(2);
    Shoot("cheat_panel",
          {"IngameCheat", "GameSpeedDown", "CreatePudding", "CheatAuto", "CheatClose"});
}

TEST_F(DevToolsScreenshotsTest, TheAutoTestLobbyAndItsLevelPicker) {
    Install("_2_Lobby_AutoTest");
    LaunchToTitle();
    Tap("Start");
    ASSERT_TRUE(Reaches("_2_Lobby_AutoTest"));
    RunSeconds(1);
    Shoot("auto_test_lobby", {"AutoTestLobby", "LevelStart", "AutoTestPanel", "StartAutoPlay"});
    Shoot("level_picker", {"TestIntro", "GoLevel", "Level1", "Level151"});
}

TEST_F(DevToolsScreenshotsTest, TheCaptureButtonStandsAt300By100FromTheTopLeft) {
    RunFrames(1);
    const rt::GameObject& button = *rt::World::Current().FindByName("Capture");
    const rt::Vec2 centre = rt::UiScreenPosition(button);
    // The button's corner is at 300 by 100 and its centre 50 further in each way. Screen y counts
    // up from the bottom, so a point 150 below the top is at the height less 150.
    EXPECT_NEAR(centre.x, 350, 0.5);
    EXPECT_NEAR(centre.y, rt::Screen::Current().size().y - 150, 0.5);
    Shoot("capture_button", {"Capture"});
}

TEST_F(DevToolsScreenshotsTest, TheUploadSendsItsFieldsInOrderAndTheFrameAsJpeg) {
    RunFrames(2);
    ASSERT_EQ(Upload(), true);
    EXPECT_TRUE(Logged("Finished Uploading Screenshot"));
    const std::vector<ToolsServerDouble::Upload> uploads = tools.uploads();
    ASSERT_EQ(uploads.size(), 1u);
    using Part = ToolsServerDouble::Part;
    // Fixes the number of parts as well as their order.
    EXPECT_THAT(uploads[0], ElementsAre(Field(&Part::name, "level"), Field(&Part::name, "version"),
                                        Field(&Part::name, "app_name_abbrev"),
                                        Field(&Part::name, "screenshot")));
    EXPECT_EQ(uploads[0][0].value, "5");
    EXPECT_EQ(uploads[0][1].value, "development");
    EXPECT_EQ(uploads[0][2].value, "lkp");
    EXPECT_EQ(uploads[0][3].fileName, "screenshot.jpg");
    EXPECT_EQ(uploads[0][3].contentType, "image/jpeg");

    const Decoded picture = DecodeJpeg(uploads[0][3].value);
    // Both sizes must hold before the pixel loops, which use one index for the two pictures.
    ASSERT_EQ(picture.width, rt::Screen::Current().size().x);
    ASSERT_EQ(picture.height, rt::Screen::Current().size().y);
    // The frame it shows: blocks of 8 by 8 pixels keep their mean colour through the encoding.
    const rt::sdl::Screenshot frame = shots_.Capture();
    // Left and top in pixels; the first block begins at the corner of the capture button.
    for (const auto& [left, top] : {std::pair{300, 100}, std::pair{40, 40}, std::pair{260, 600}}) {
        for (int c = 0; c < 3; ++c) {
            double sent = 0;
            double drawn = 0;
            for (int y = top; y < top + 8; ++y) {
                for (int x = left; x < left + 8; ++x) {
                    // The frame has one entry per pixel, the decoded picture three bytes. At a
                    // width of 720, the pixel at (300, 100) is entry 72300 and its red is byte
                    // 216900.
                    const std::size_t at = static_cast<std::size_t>(y) * frame.width + x;
                    sent += picture.rgb[at * 3 + c];
                    drawn += frame.pixels.at(at)[c];
                }
            }
            // 64 is the 8 by 8 pixels of the block. JPEG is lossy, so the means may differ by up
            // to 6 of 255 steps.
            EXPECT_NEAR(sent / 64, drawn / 64, 6) << left << "," << top << " channel " << c;
        }
    }
}

TEST_F(DevToolsScreenshotsTest, AnErrorStatusIsAFailureWithAnErrorLineAndNoRetry) {
    tools.SetUploadStatus(500);
    RunFrames(2);
    EXPECT_EQ(Upload(), false);
    EXPECT_THAT(TakeErrors(), ElementsAre(::testing::HasSubstr("status 500")));
    // Leaves time for a second attempt to show up, so that the count of one means something.
    RunSeconds(2);
    EXPECT_EQ(tools.uploads().size(), 1u);
}

TEST_F(DevToolsScreenshotsTest, AnUploadStoppedEarlyIsAbortedAndReportsNothing) {
    // The server accepts the request but keeps its answer back until Release.
    tools.server().Script({{200, "{}", LoopbackServer::Delivery::Held}});
    RunFrames(2);
    bool called = false;
    // A component of the test's own, since its object is destroyed below.
    auto& owner = Spawn<devtools::ScreenCaptureAndSend>();
    owner.StartRoutine(owner.RecordFrame(tools.address(), 2, true, "lkp",
                                         {this, [&called](bool) { called = true; }}));
    // Makes sure that the upload is under way, with only the answer outstanding, when its owner
    // goes.
    ASSERT_TRUE(Await([this] { return !tools.server().requests().empty(); }));
    owner.gameObject().Destroy();
    RunFrames(2);
    // The answer is let go only now, with the owner already gone. The callback's target is the
    // test, which is still alive, so its silence comes from the stopped routine and not from a
    // dead target.
    tools.server().Release();
    RunSeconds(1);
    EXPECT_FALSE(called);
    EXPECT_FALSE(Logged("Finished Uploading Screenshot"));
}

}  // namespace
}  // namespace lark::test
