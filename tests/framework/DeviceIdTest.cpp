#include "framework/core/DeviceId.h"

#include "runtime/core/Random.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using DeviceIdTest = RuntimeTest;

TEST_F(DeviceIdTest, WithoutAPlatformIdOneIsMadeOncePerInstallationWhateverTheSeed) {
    device.uniqueId.clear();
    const std::string id = DeviceId();
    const int drawAfterMaking = rt::Random().Range(0, 1'000'000);
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));

    Restart();
    EXPECT_EQ(rt::Random().Range(0, 1'000'000), drawAfterMaking);
    EXPECT_EQ(DeviceId(), id);

    config.folders.persistent = temp.path() / "another";
    Restart();
    EXPECT_NE(DeviceId(), id);

    device.uniqueId = "phone";
    EXPECT_EQ(DeviceId(), "phone");
}

}  // namespace
}  // namespace lark::test
