/*
 * Follows the reminders a player gets after leaving the game, from the save that schedules them to
 * the notice on screen. A focus loss or a quit saves, and the save writes two reminders to a
 * schedule file; a regained focus or StartWatching takes them back. When one falls due while the
 * game runs, LocalPushNotices shows it and logs a line. The tests move the calendar by hand, so
 * hours pass within a few frames, and they mostly judge by the file that a later run would read.
 */
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/files/Files.h"
#include "platform/notifications/DesktopLocalPush.h"
#include "runtime/core/World.h"
#include "runtime/ui/Text.h"
#include "services/QuillonPushMessages.h"
#include "services/notifications/LocalPushNotices.h"
#include "services/notifications/LocalPushNotification.h"
#include "tests/data/DataTest.h"
#include "tests/support/FakeLocalPush.h"
#include "tests/support/OffscreenShots.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;
using Json = nlohmann::json;

constexpr int kHour = 3600;
// The text of the reminder due 4 hours after the save.
constexpr const char* kFirst = "Dreaming of a new travel? Tap here to continue your larkspire!";
// The text of the reminder due 24 hours after the save.
constexpr const char* kSecond = "Time to have some fun with my larkspire!";

// "2025-03-01T12:00:00Z" and so on: the calendar time the tests start at, plus some seconds.
std::string StartPlus(int seconds) {
    using namespace std::chrono;
    // Starts at noon UTC: 4 hours on gives 2025-03-01T16:00:00Z, and 24 hours on gives
    // 2025-03-02T12:00:00Z. Splitting off the whole days below is what carries the date over.
    const auto time = sys_days(2025y / March / 1) + 12h + std::chrono::seconds(seconds);
    const auto day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss clock(time - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()));
    return text;
}

class LocalNotificationsTest : public DataTest {
protected:
    std::filesystem::path ScheduleFile() const { return PathOf(kLocalPushScheduleFile); }
    // The schedule as the file holds it.
    Json Schedule() const {
        const auto text = platform::ReadFile(ScheduleFile());
        // An ASSERT cannot stand in a function that returns a value, so a failed read is reported
        // here and a null Json goes back to the caller.
        EXPECT_TRUE(text) << text.error();
        return text ? Json::parse(*text) : Json();
    }
    // A schedule without this key gives null, whose size is 0, just like an empty list.
    Json Scheduled() const { return Schedule()["notifications"]; }
    static const rt::GameObject* Notice() { return LocalPushNotices::Instance()->notice(); }
    static std::string TextOf(const rt::GameObject* notice, std::string_view part) {
        const rt::GameObject* child = notice ? notice->FindChild(part) : nullptr;
        return child && child->Get<rt::Text>() ? child->Get<rt::Text>()->text : "<none>";
    }
};

// What a focus loss leaves on the device: the two reminders of the last save, and nothing more.
TEST_F(LocalNotificationsTest, LosingTheFocusTwiceSchedulesTwoReminders) {
    runtime().SetFocus(false);
    manager().SaveAllDataToFile();  // Saved again while away: no gain came between.
    const Json scheduled = Scheduled();
    ASSERT_THAT(scheduled, SizeIs(2));
    EXPECT_EQ(scheduled[0]["title"], "Larkspire");
    EXPECT_EQ(scheduled[0]["message"], kFirst);
    EXPECT_EQ(scheduled[0]["fireAt"], StartPlus(4 * kHour));
    EXPECT_EQ(scheduled[1]["message"], kSecond);
    EXPECT_EQ(scheduled[1]["fireAt"], StartPlus(24 * kHour));
    for (const Json& each : scheduled) {
        EXPECT_EQ(each["channel"], "1002");
        EXPECT_EQ(each["smallIcon"], "small_icon_0");
        EXPECT_EQ(each["largeIcon"], "icon_0");
    }
    // Compares the whole array, so a second entry for the channel would fail here too, although
    // two saves were made.
    EXPECT_EQ(Schedule()["channels"], Json::parse(R"([{"id": "1002", "name": "Larkspire",
        "description": "Larkspire push notification", "importance": "high"}])"));

    runtime().SetFocus(true);
    EXPECT_THAT(Scheduled(), SizeIs(0));
}

TEST_F(LocalNotificationsTest, TheDeviceIsToldTheChannelAndBothReminders) {
    FakeLocalPush push;
    runtime().SetFocus(false);
    manager().SaveAllDataToFile();
    // One clear for each of the two saves. They are why two reminders remain below and not four.
    EXPECT_EQ(push.clears, 2);
    ASSERT_THAT(push.scheduled, SizeIs(2));
    EXPECT_EQ(push.scheduled[0].secondsFromNow, 4 * kHour);
    EXPECT_EQ(push.scheduled[1].secondsFromNow, 24 * kHour);
    ASSERT_THAT(push.channels, SizeIs(2));
    EXPECT_EQ(push.channels[0].title, "Larkspire");
    EXPECT_EQ(push.channels[0].description, "Larkspire push notification");
}

// A quit schedules the reminders, and the next start takes them back: the player is here.
TEST_F(LocalNotificationsTest, AQuitSchedulesTheRemindersAndTheNextStartCancelsThem) {
    runtime().Quit();
    ASSERT_THAT(Scheduled(), SizeIs(2));

    RestartAndLoad();
    // This call is what cancels here: loading the game leaves the reminders of the last run in
    // place until then.
    LocalPushNotices::StartWatching();
    EXPECT_THAT(Scheduled(), SizeIs(0));

    // Ids go on counting from the last run's.
    runtime().SetFocus(false);
    // The quit used ids 1 and 2. Emptying the list does not reset the count, which is kept in the
    // file.
    EXPECT_EQ(Scheduled()[0]["id"], 3);
}

TEST_F(LocalNotificationsTest, AReminderDueWhileTheGameRunsShowsANoticeAndALine) {
    // Comes before the focus loss, because starting to watch cancels whatever is already
    // scheduled.
    LocalPushNotices::StartWatching();
    runtime().SetFocus(false);
    // One second short of the first reminder, so the next step of one second lands exactly on its
    // time.
    AdvanceCalendar(4 * kHour - 1);
    RunFrames(2);
    EXPECT_EQ(Notice(), nullptr);
    EXPECT_FALSE(Logged("Notification 1"));

    AdvanceCalendar(1);
    RunFrames(1);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(TextOf(Notice(), "Title"), "Larkspire");
    EXPECT_EQ(TextOf(Notice(), "Message"), kFirst);
    EXPECT_TRUE(Logged("Notification 1: Larkspire"));
    EXPECT_THAT(Scheduled(), SizeIs(1));  // Shown once only.

    // Looks on both sides of the notice's end: 0.1 seconds before it, then, after 0.2 more, 0.1
    // seconds past it.
    RunSeconds(LocalPushNotices::kNoticeSeconds - 0.1f);
    EXPECT_NE(Notice(), nullptr);
    RunSeconds(0.2f);
    EXPECT_EQ(Notice(), nullptr);

    // 4 hours have gone by already, so 20 more reach the second reminder at 24.
    AdvanceCalendar(20 * kHour);
    RunFrames(1);
    EXPECT_EQ(TextOf(Notice(), "Message"), kSecond);
    EXPECT_TRUE(Logged("Notification 2: Larkspire"));
    EXPECT_THAT(Scheduled(), SizeIs(0));
}

TEST_F(LocalNotificationsTest, ADamagedScheduleIsSetAsideAndTheRemindersComeAgain) {
    // Four kinds of damage: JSON that breaks off, valid JSON that is no object, an object without
    // its list, and bytes that are no JSON.
    for (const std::string damaged : {"{\"notifications\": [", "[]", "{}", "\x01\x02"}) {
        SCOPED_TRACE(damaged);
        WriteSaved(kLocalPushScheduleFile, damaged);
        Restart();
        manager().InitAllData();
        LocalPushNotices::StartWatching();
        EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("notification schedule")));
        const auto aside =
            platform::ReadFile(PathOf(std::string(kLocalPushScheduleFile) + ".bad0"));
        ASSERT_TRUE(aside);
        EXPECT_EQ(*aside, damaged);
        runtime().SetFocus(false);
        EXPECT_THAT(Scheduled(), SizeIs(2));
        // Removed so that the next round cannot pass on the file this round set aside.
        std::filesystem::remove(PathOf(std::string(kLocalPushScheduleFile) + ".bad0"));
    }
}

// One unusable entry costs that entry: the others stay, and are shown when due.
TEST_F(LocalNotificationsTest, AnUnusableEntryIsDroppedAndTheRestKept) {
    // The one usable entry. The bad ones below are copies of it with a single field changed, so
    // each shows one reason for refusal.
    const Json good = {{"id", 7},
                       {"title", "Larkspire"},
                       {"message", "kept"},
                       {"fireAt", StartPlus(60)},
                       {"smallIcon", "small_icon_0"},
                       {"largeIcon", "icon_0"},
                       {"channel", "1002"}};
    Json badTime = good;
    // Has the right shape, but February has no 30th day.
    badTime["fireAt"] = "2025-02-30T12:00:00Z";
    Json badId = good;
    // 2 to the power of 40, far more than a 32-bit int can hold.
    badId["id"] = 1LL << 40;
    Json noTitle = good;
    noTitle.erase("title");
    WriteSaved(kLocalPushScheduleFile,
               Json{{"nextId", "x"}, {"notifications", {good, badTime, badId, noTitle, 5}}}.dump());
    Restart();
    // Loads the schedule without StartWatching, which would cancel the good entry before it falls
    // due.
    LocalPushNotices::Instance();
    RunFrames(1);
    // The four are the bad time, the bad id, the missing title and the plain 5, which is not even
    // an object.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("held 4 unusable notification(s)")));
    AdvanceCalendar(60);
    RunFrames(1);
    EXPECT_EQ(TextOf(Notice(), "Message"), "kept");
    EXPECT_TRUE(Logged("Notification 7: Larkspire"));
    // The stored "x" is no number, so the count goes on after the kept entry: 7 + 1.
    EXPECT_EQ(Schedule()["nextId"], 8);
}

// A schedule that cannot be read now is no damage: it stays as it is for a later run.
TEST_F(LocalNotificationsTest, AnUnreadableScheduleIsLeftAlone) {
    // A directory in the file's place exists but cannot be read as a file, which separates this
    // case from damaged contents.
    std::filesystem::create_directories(ScheduleFile());
    Restart();
    manager().InitAllData();
    LocalPushNotices::StartWatching();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("cannot be used now")));
    // Losing the focus would normally write the schedule; the directory must still be there
    // afterwards.
    runtime().SetFocus(false);
    EXPECT_TRUE(std::filesystem::is_directory(ScheduleFile()));
    EXPECT_FALSE(platform::FileExists(PathOf(std::string(kLocalPushScheduleFile) + ".bad0")));
}

TEST_F(LocalNotificationsTest, TheNoticeOnScreen) {
    OffscreenShots shots(temp.path() / "shots");
    shots.Open(runtime());
    LocalPushNotices::StartWatching();
    runtime().SetFocus(false);
    // Brings the first reminder due, so the picture shows a notice made in the ordinary way.
    AdvanceCalendar(4 * kHour);
    RunFrames(2);
    ASSERT_NE(Notice(), nullptr);
    shots.Shoot("notification", {Notice()->FindChild("Panel")});
}

}  // namespace
}  // namespace lark::test
