/*
 * Exercises the analytics outbox, which appends each event as one JSON line to a file, and
 * ReadEventOutbox, which reads the lines back. The tests look at the exact bytes and file modes,
 * then spoil the file in several ways: damaged lines, a process killed in the middle of a write, a
 * full disk, and a path that cannot be opened. Partial writes are staged by swapping the
 * process-wide write call, which therefore has to be put back within the same process. The kill
 * happens in a child process that learns its file from an environment variable.
 */
#include "platform/analytics/EventOutbox.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/files/Files.h"
#include "tests/support/FakeAnalytics.h"
#include "tests/support/KillChild.h"
#include "tests/support/TempFolder.h"

namespace lark::test {
namespace {

using platform::AnalyticsEvent;
using platform::EventOutbox;
using platform::ReadEventOutbox;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Carries the file's path from the test to the child process it starts.
constexpr const char* kFileVariable = "LARKSPIRE_OUTBOX_FILE";

// A fixed moment: 2026-12-29 21:40:00.125 UTC.
std::chrono::system_clock::time_point Moment() {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(1798580400125));
}

// An outbox that numbers from 1 and keeps the lines it reports.
struct Outbox {
    // The callbacks hold this, so an Outbox has to stay where it was built. Numbers start again
    // from 1 with each new Outbox, even on the same file.
    explicit Outbox(const std::filesystem::path& file)
        : outbox(
              file, "AppEvents", "run-1", [this] { return ++seq; }, Moment,
              [this](const std::string& line) { reported.push_back(line); }) {}

    // The last number given out, which also counts events that never reached the file.
    std::int64_t seq = 0;
    std::vector<std::string> reported;
    // Declared last, so that seq and reported exist before the outbox can call back, and are still
    // there while it is destroyed.
    EventOutbox outbox;
};

// The empty last member leaves valueToSum unset, which is written as null.
AnalyticsEvent Event(std::string name, int number = 0) {
    return {std::move(name), {{"STEP", std::string("01. Start")}, {"LEVEL_NUMBER", number}}, {}};
}

std::vector<std::string> Names(const platform::OutboxReading& reading) {
    std::vector<std::string> names;
    for (const platform::OutboxLine& line : reading.lines) names.push_back(line.event.name);
    return names;
}

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Keeps only the permission bits, since st_mode also holds the file type. If stat fails, the
// expectation is recorded and the zeroed status gives 0.
mode_t Mode(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 0777;
}

TEST(EventOutboxTest, EachEventIsALineInOrderWithItsParametersSumAndTime) {
    const TempFolder temp;
    // The Analytics folder does not exist yet: the outbox has to make it, readable by the owner
    // alone.
    const auto file = temp.path() / "Analytics" / "AppEvents.jsonl";
    {
        Outbox sink(file);
        sink.outbox.SendEvent({"FIRST_SESSION_TIME",
                               {{"SESSION_TIME_SO_FAR", std::int64_t{5}},
                                {"PLAYER_UID", std::string("device \"7\"")}},
                               5.0});
        sink.outbox.SendEvent(Event("LEVEL_STARTED", 3));
        EXPECT_THAT(sink.reported, IsEmpty());
    }
    // Parameters are an array of pairs and not an object, which keeps their order. An integer
    // stays 5 while the double sum is written as 5.0, and the quotes in the device name are
    // escaped.
    EXPECT_EQ(Bytes(file),
              R"({"seq":1,"run":"run-1","sdk":"AppEvents","name":"FIRST_SESSION_TIME",)"
              R"("parameters":[["SESSION_TIME_SO_FAR",5],["PLAYER_UID","device \"7\""]],)"
              R"("valueToSum":5.0,"time":"2026-12-29T21:40:00.125Z"})"
              "\n"
              R"({"seq":2,"run":"run-1","sdk":"AppEvents","name":"LEVEL_STARTED",)"
              R"("parameters":[["STEP","01. Start"],["LEVEL_NUMBER",3]],)"
              R"("valueToSum":null,"time":"2026-12-29T21:40:00.125Z"})"
              "\n");
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Mode(file.parent_path()), 0700u);

    const auto reading = ReadEventOutbox(file);
    ASSERT_TRUE(reading) << reading.error();
    ASSERT_EQ(reading->lines.size(), 2u);
    EXPECT_EQ(reading->lines[0].event.valueToSum, 5.0);
    EXPECT_EQ(reading->lines[1].event, Event("LEVEL_STARTED", 3));
    EXPECT_EQ(reading->lines[1].seq, 2);
    EXPECT_EQ(reading->lines[1].sdk, "AppEvents");
    EXPECT_FALSE(reading->tornTail);
}

// A later run appends: what an earlier one wrote stays, and a file that others could read is
// made the owner's alone.
TEST(EventOutboxTest, ALaterRunAppendsAndTakesTheFileForItsOwner) {
    const TempFolder temp;
    const auto file = temp.path() / "AppEvents.jsonl";
    // The temporary lives until the end of the statement, so each such line is a complete run that
    // opens the file, appends and closes it.
    Outbox(file).outbox.SendEvent(Event("A"));
    ASSERT_EQ(chmod(file.c_str(), 0644), 0);
    Outbox(file).outbox.SendEvent(Event("B"));
    EXPECT_EQ(Mode(file), 0600u);
    const auto reading = ReadEventOutbox(file);
    ASSERT_TRUE(reading);
    EXPECT_THAT(Names(*reading), ElementsAre("A", "B"));
}

TEST(EventOutboxTest, AReadingLeavesOutDamagedLinesAndATornTail) {
    const TempFolder temp;
    const auto file = temp.path() / "AppEvents.jsonl";
    Outbox(file).outbox.SendEvent(Event("A"));
    {
        std::ofstream append(file, std::ios::app);
        // Two kinds of damage, both ended by a line break: one line is not JSON, the other is JSON
        // whose seq is text instead of a number. The next run leaves them in place and appends B
        // after them.
        append << "not an event\n"
               << R"({"seq":"2"})"
               << "\n";
    }
    Outbox(file).outbox.SendEvent(Event("B"));
    {
        std::ofstream append(file, std::ios::app);
        // No line break follows, so this is a torn tail and not a damaged line: damaged stays at 2
        // and tornTail is set.
        append << R"({"seq":3,"run":"run-1","sdk":"AppEv)";
    }
    const auto reading = ReadEventOutbox(file);
    ASSERT_TRUE(reading);
    EXPECT_THAT(Names(*reading), ElementsAre("A", "B"));
    EXPECT_EQ(reading->damaged, 2);
    EXPECT_TRUE(reading->tornTail);

    // A file that does not exist reads as an outbox without events, not as a failure.
    const auto none = ReadEventOutbox(temp.path() / "none.jsonl");
    ASSERT_TRUE(none);
    EXPECT_THAT(none->lines, IsEmpty());
}

// Writes half of every write, then dies as a kill would, in the middle of the second line.
ssize_t HalfThenDie(int descriptor, const void* bytes, std::size_t size) {
    static int writes = 0;
    if (++writes < 2) return write(descriptor, bytes, size);
    const ssize_t written = write(descriptor, bytes, size / 2);
    // SIGKILL cannot be caught, so no destructor or cleanup gets a chance to tidy the half line.
    std::raise(SIGKILL);
    return written;
}

// Disabled so that an ordinary run passes over it; it only makes sense in the child that the next
// test starts, and fails at once without the variable.
TEST(EventOutboxKillChild, DISABLED_AppendsAndIsKilled) {
    const char* file = std::getenv(kFileVariable);
    ASSERT_NE(file, nullptr);
    Outbox sink(file);
    // Swapped in after the outbox is built, so that the count of writes starts with the events. It
    // is not put back, as the process dies with it.
    platform::ReplaceWriteCall(HalfThenDie);
    sink.outbox.SendEvent(Event("KEPT"));
    sink.outbox.SendEvent(Event("TORN"));
}

// A kill in the middle of an append leaves a torn last line. Reading leaves it out, and the next
// run cuts it off before it appends, so that its first line is whole.
TEST(EventOutboxTest, AKillDuringAnAppendLosesNoEarlierLineAndSpoilsNoLaterOne) {
    const TempFolder temp;
    const auto file = temp.path() / "AppEvents.jsonl";
    Outbox(file).outbox.SendEvent(Event("EARLIER"));
    const pid_t child = StartChild("EventOutboxKillChild.*", {{kFileVariable, file.string()}});
    ASSERT_NE(child, 0);
    ASSERT_TRUE(DiedByKill(child));

    // Read before any new run touches the file: the tail is reported as torn but not counted as
    // damaged.
    auto reading = ReadEventOutbox(file);
    ASSERT_TRUE(reading);
    EXPECT_THAT(Names(*reading), ElementsAre("EARLIER", "KEPT"));
    EXPECT_TRUE(reading->tornTail);
    EXPECT_EQ(reading->damaged, 0);

    Outbox(file).outbox.SendEvent(Event("LATER"));
    reading = ReadEventOutbox(file);
    ASSERT_TRUE(reading);
    EXPECT_THAT(Names(*reading), ElementsAre("EARLIER", "KEPT", "LATER"));
    EXPECT_FALSE(reading->tornTail);
    EXPECT_EQ(reading->damaged, 0);
}

// A full disk takes a part of a line: the part is cut off again, one error line says so, and the
// lines after it are whole.
TEST(EventOutboxTest, APartWrittenToAFullDiskIsCutOffAgain) {
    const TempFolder temp;
    const auto file = temp.path() / "AppEvents.jsonl";
    Outbox sink(file);
    sink.outbox.SendEvent(Event("A"));
    // Static because the replacement must be a plain function without captures, and so can only
    // reach variables that outlive the call.
    static bool full = false;
    const platform::WriteCall previous =
        platform::ReplaceWriteCall([](int descriptor, const void* bytes, std::size_t size) {
            if (!full) return write(descriptor, bytes, size);
            static bool once = false;
            // The flag flips with each call while the disk is full: one write takes half, the next
            // fails. LOST therefore leaves a part behind before its error, and so does LOST TOO.
            if ((once = !once)) return write(descriptor, bytes, size / 2);
            errno = ENOSPC;
            return ssize_t{-1};
        });
    full = true;
    sink.outbox.SendEvent(Event("LOST"));
    sink.outbox.SendEvent(Event("LOST TOO"));
    full = false;
    sink.outbox.SendEvent(Event("B"));
    // The replacement holds for the whole process, so it is put back before any assertion can end
    // the test early.
    platform::ReplaceWriteCall(previous);

    // Two events were lost, but the second failure in a row adds no further line.
    EXPECT_EQ(sink.reported.size(), 1u);
    const auto reading = ReadEventOutbox(file);
    ASSERT_TRUE(reading);
    EXPECT_THAT(Names(*reading), ElementsAre("A", "B"));
    EXPECT_EQ(reading->damaged, 0);
    EXPECT_FALSE(reading->tornTail);
    // A took 1, the lost events 2 and 3, so B has 4: a number is used up even when its line is not
    // kept.
    EXPECT_EQ(reading->lines.back().seq, 4) << "the lost events leave a gap";
}

TEST(EventOutboxTest, AnOutboxThatCannotOpenReportsOnceAndWritesNothing) {
    const TempFolder temp;
    const auto file = temp.path() / "AppEvents.jsonl";
    std::filesystem::create_directory(file);  // A folder where the file would be.
    Outbox sink(file);
    sink.outbox.SendEvent(Event("A"));
    sink.outbox.SendEvent(Event("B"));
    EXPECT_EQ(sink.reported.size(), 1u);
    // Both events still drew a number, although neither was written.
    EXPECT_EQ(sink.seq, 2);
}

TEST(EventOutboxTest, TimesAreUtcToTheMillisecond) {
    using std::chrono::milliseconds;
    using std::chrono::system_clock;
    EXPECT_EQ(platform::UtcText(Moment()), "2026-12-29T21:40:00.125Z");
    EXPECT_EQ(platform::UtcText(system_clock::time_point(milliseconds(0))),
              "1970-01-01T00:00:00.000Z");
    // Before 1970 the time has to be rounded down to the second: -1 ms is second -1 plus 999 ms.
    // Rounding towards zero would give second 0 with a negative rest.
    EXPECT_EQ(platform::UtcText(system_clock::time_point(milliseconds(-1))),
              "1969-12-31T23:59:59.999Z");
}

}  // namespace
}  // namespace lark::test
