/*
 * Runs the screen capture without a window, once directly and once as the button does, and checks
 * that it reports failure, logs one error each time and sends no request.
 */
#include "devtools/screenshot/ScreenCaptureAndSend.h"
#include "runtime/core/World.h"
#include "tests/devtools/DevToolsTest.h"

namespace lark::test {
namespace {

class CaptureHeadlessTest : public DevToolsTest {};

TEST_F(CaptureHeadlessTest, WithoutAWindowThereIsNothingToCaptureAndNothingIsSent) {
    RunFrames(1);
    auto& capture = *rt::World::Current().Find<devtools::ScreenCaptureAndSend>();
    // Stays empty until the callback runs, so comparing it with false also proves that the
    // callback was called.
    std::optional<bool> result;
    capture.StartRoutine(capture.RecordFrame(tools.address(), 2, true, "lkp",
                                             {this, [&result](bool ok) { result = ok; }}));
    RunFrames(2);
    EXPECT_EQ(result, false);
    EXPECT_THAT(TakeErrors(), ::testing::ElementsAre(::testing::HasSubstr("No screen to capture")));

    // The button's own road ends in its fixed line, whatever the result.
    capture.OnCapture();
    RunFrames(2);
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_TRUE(Logged(devtools::kUploadClosingLine));
    EXPECT_TRUE(tools.server().requests().empty());
}

}  // namespace
}  // namespace lark::test
