/*
 * Checks where the device id comes from and how long it lasts: the platform's id if there is one,
 * else an id kept in a file in the persistent folder, else one from the preferences or a new one.
 * Restart stands for a new run over the same folders, so what is equal after it must have been
 * stored.
 */
#include "framework/core/DeviceId.h"

#include "platform/files/Files.h"
#include "runtime/core/Random.h"
#include "runtime/storage/Preferences.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

constexpr const char* kFile = "DeviceUniqueId.txt";

class DeviceIdTest : public RuntimeTest {
protected:
    // Takes away the platform's id, so that the tests reach the stored or newly made one.
    DeviceIdTest() { device.uniqueId.clear(); }

    std::filesystem::path PathOf(const char* name) const {
        return config.folders.persistent / name;
    }
};

TEST_F(DeviceIdTest, WithoutAPlatformIdOneIsMadeOncePerInstallationWhateverTheSeed) {
    const std::string id = DeviceId();
    // Taken right after the id was made. After the restart the same draw comes before DeviceId is
    // called; equal numbers show that making an id uses up nothing of the game's random sequence.
    const int drawAfterMaking = rt::Random().Range(0, 1'000'000);
    EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
    EXPECT_EQ(*platform::ReadFile(PathOf(kFile)), id);

    Restart();
    EXPECT_EQ(rt::Random().Range(0, 1'000'000), drawAfterMaking);
    EXPECT_EQ(DeviceId(), id);

    // Another folder acts as another installation. The random sequence repeats after a restart, so
    // an id drawn from it would come out the same here.
    config.folders.persistent = temp.path() / "another";
    Restart();
    EXPECT_NE(DeviceId(), id);

    device.uniqueId = "phone";
    EXPECT_EQ(DeviceId(), "phone");
}

TEST_F(DeviceIdTest, AnInstallThatKeptItInThePreferencesKeepsItThroughDamagedPreferences) {
    const std::string earlier = "0123456789abcdef0123456789abcdef";
    rt::Preferences::Current().SetString("DeviceUniqueId", earlier);
    rt::Preferences::Current().Save();
    Restart();
    // This call must also copy the id from the preferences to the file, because the next step
    // ruins the preferences.
    EXPECT_EQ(DeviceId(), earlier);

    ASSERT_TRUE(platform::WriteFileWhole(PathOf("preferences.json"), "{\"DeviceUnique"));
    Restart();
    TakeErrors();  // The preferences are set aside.
    EXPECT_FALSE(rt::Preferences::Current().Has("DeviceUniqueId"));
    EXPECT_EQ(DeviceId(), earlier);
}

TEST_F(DeviceIdTest, AnUnreadableIdIsNotReplacedAndADamagedOneIsSetAside) {
    // A directory under the file's name exists but cannot be read as a file. The id made now
    // serves this run only, and what stands there is not overwritten.
    std::filesystem::create_directories(PathOf(kFile));
    const std::string forThisRun = DeviceId();
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::HasSubstr("The device id cannot be used now")));
    EXPECT_TRUE(std::filesystem::is_directory(PathOf(kFile)));

    std::filesystem::remove(PathOf(kFile));
    // A file that can be read but holds no id is moved to the suffix bad0, and the new id takes
    // its place.
    ASSERT_TRUE(platform::WriteFileWhole(PathOf(kFile), "\n"));
    Restart();
    const std::string made = DeviceId();
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(testing::HasSubstr("is damaged")));
    EXPECT_EQ(*platform::ReadFile(PathOf("DeviceUniqueId.txt.bad0")), "\n");
    EXPECT_EQ(*platform::ReadFile(PathOf(kFile)), made);
}

}  // namespace
}  // namespace lark::test
