/*
 * Checks where log lines and exceptions end up: in files, on the console or in a popup. Some tests
 * raise errors through the runtime's log with a live CrashManager, others call Filelogger
 * directly, and both ways lead to error.txt in the Log folder under the cache. The tests then read
 * the files back and compare them with patterns, since the time stamps vary. Size limits and ages
 * are reached by preparing files before the first write, so the order of preparing and logging
 * matters.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "framework/diagnostics/CrashManager.h"
#include "framework/diagnostics/Filelogger.h"
#include "framework/diagnostics/LogRouting.h"
#include "framework/popup/ErrorPopup.h"
#include "framework/popup/PopupManager.h"
#include "framework/popup/PopupTemplates.h"
#include "platform/files/Files.h"
#include "runtime/core/Scenes.h"
#include "runtime/storage/Preferences.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

class CrashLogTest : public RuntimeTest {
protected:
    // Dereferences the result without a check, so the file has to exist and be readable when a
    // test calls this.
    static std::string Read(const fs::path& file) { return *platform::ReadFile(file); }

    // Writes an empty file and then stretches it to the wanted size, so a log of 20 MB needs no
    // text of that length. Anything already in the file is lost.
    fs::path Touch(const std::string& name, std::uintmax_t size = 0) {
        EXPECT_TRUE(platform::WriteFileWhole(folder / name, ""));
        fs::resize_file(folder / name, size);
        return folder / name;
    }

    // Declared before crashLog, which is built from it; members are initialised in the order of
    // declaration.
    const fs::path folder = config.folders.cache / "Log";
    const fs::path crashLog = folder / "error.txt";
};

TEST_F(CrashLogTest, AnErrorIsRecordedWithTheTimeAndTheDevice) {
    device.description = {"Model", "Name", "Handheld", "OS",  "Korean", 4096, 8,
                          "ARM",   2.5f,   true,       "GPU", "Maker",  512,  2048};
    runtime().scenes().Register("Lobby", [] {});
    runtime().scenes().LoadNow("Lobby");
    // The placeholder must come out as it went in: a captured message is finished text, and braces
    // in it are not filled from the stack string that follows.
    CrashManager::CaptureLog("It {0} broke", "Here", rt::LogType::Error);

    EXPECT_THAT(Read(crashLog),
                MatchesRegex("2025030[12] [0-9]{2}:[0-9]{2}:00\\.000 It \\{0\\} broke\nHere\n"
                             "Model  Handheld [0-9a-f]{32}\nOS, Korean, 4096, 8x ARM\n"
                             "540x960 2.5dpi FullScreen True, GPU, Maker vmem: 512 Fill:  "
                             "Max Texture: 2048\n\n Scene Lobby, Larkspire Version [0-9.]+\n{4}"));
    // The name given in the description above must stay out of the file; the pattern has 32 hex
    // digits after the model and device type instead.
    EXPECT_THAT(Read(crashLog), Not(AnyOf(HasSubstr("test-device"), HasSubstr("Name"))));
}

TEST_F(CrashLogTest, OnlyErrorsAndExceptionsDuringTheManagersLifeAreRecorded) {
    auto& manager = Spawn<CrashManager>();
    // Neither a plain line nor a warning may even create the file.
    rt::Log("chatter");
    rt::LogWarning("chatter");
    EXPECT_FALSE(fs::exists(crashLog));

    rt::LogError("an error");
    // Guarded catches the exception and logs it, so it reaches the manager like an error line
    // although its type is not one of the runtime's own.
    rt::Guarded([] { throw std::out_of_range("a derived exception"); });
    // The manager listens only while its object lives, so the next error must leave no trace in
    // the file.
    manager.gameObject().DestroyNow();
    rt::LogError("too late");
    EXPECT_THAT(Read(crashLog), AllOf(HasSubstr("an error"), HasSubstr("a derived exception"),
                                      Not(HasSubstr("too late"))));
    TakeErrors();
}

TEST_F(CrashLogTest, TheExceptionThatEndsTheProcessIsRecorded) {
    Spawn<CrashManager>();
    // The death test runs its statement in a child process, so only the file can carry the result
    // back to this one. An exception that leaves a thread's function calls std::terminate, and the
    // empty pattern accepts whatever the child prints.
    EXPECT_DEATH(std::thread([] { throw std::out_of_range("fatal"); }).join(), "");
    EXPECT_THAT(Read(crashLog), HasSubstr("out_of_range"));
}

TEST_F(CrashLogTest, ALogThatCannotBeWrittenDoesNotFeedOnItsOwnError) {
    // A directory in the place of the log makes every attempt to write it fail. The failure is
    // itself an error that the live manager hears; were it recorded like others, each failed write
    // would cause the next. One error in the list shows that the circle is cut.
    fs::create_directories(crashLog);
    Spawn<CrashManager>();
    Filelogger::ErrorLog("line");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Cannot write")));
}

TEST_F(CrashLogTest, ALogOverTheLimitIsSetAsideUnderAFreeName) {
    const fs::path earlierRun = Touch("error.txt.max0", 5);
    // The limit is compared with the size before the write. At exactly 20,480,000 bytes the line
    // is still appended and takes the file over the limit; the next call finds it too large,
    // renames it and starts a new one.
    Touch("error.txt", 20'480'000);
    Filelogger::ErrorLog("still fits");
    const auto fullSize = fs::file_size(crashLog);
    EXPECT_GT(fullSize, 20'480'000u);

    Filelogger::ErrorLog("afresh");
    // The 21 characters are the time stamp: 8 for the date, a space, and 12 for a time such as
    // 10:00:00.000.
    EXPECT_THAT(Read(crashLog), MatchesRegex(".{21} afresh\n"));
    // The suffix max0 is taken by the earlier run, so the full log becomes max1 and the older file
    // keeps its 5 bytes.
    EXPECT_EQ(fs::file_size(folder / "error.txt.max1"), fullSize);
    EXPECT_EQ(fs::file_size(earlierRun), 5u);
}

TEST_F(CrashLogTest, OnlyTheNewestFullLogsAreKept) {
    const auto now = fs::file_time_type::clock::now();
    for (int n = 0; n < 5; ++n) {
        // The age has to be set after Touch has written the file, or the write would renew it.
        // File 0 becomes 10 hours old and file 4 only 6, so a higher number means a newer file.
        fs::last_write_time(Touch(rt::Format("error.txt.max{0}", n), 1),
                            now - std::chrono::hours(10 - n));
    }
    // One byte over the limit, so the first line logged sets this file aside as max5. With it
    // there are six full logs, of which the three newest stay: 3, 4 and 5.
    Touch("error.txt", 20'480'001);
    Filelogger::ErrorLog("afresh");

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    // A directory is listed in no particular order.
    std::ranges::sort(names);
    EXPECT_THAT(names,
                ElementsAre("error.txt", "error.txt.max3", "error.txt.max4", "error.txt.max5"));
}

// An error in every frame writes a count, not a line each time.
TEST_F(CrashLogTest, ARepeatedLineIsCounted) {
    // The first of the 2500 lines is written and 2499 are counted: two full thousands are written
    // as they fill up, and the remaining 499 when a different line arrives.
    for (int n = 0; n < 2500; ++n) Filelogger::ErrorLog("same");
    Filelogger::ErrorLog("other");
    Filelogger::ErrorLog("same");
    Filelogger::ErrorLog("same");
    // Writes the count still held back, here 1. No other line follows that would push it out.
    Filelogger::WriteRepeatCounts();
    EXPECT_THAT(Read(crashLog), MatchesRegex(".{21} same\n"
                                             ".{21} \\(1000 more of the line before\\)\n"
                                             ".{21} \\(1000 more of the line before\\)\n"
                                             ".{21} \\(499 more of the line before\\)\n"
                                             ".{21} other\n.{21} same\n"
                                             ".{21} \\(1 more of the line before\\)\n"));
}

TEST_F(CrashLogTest, OrdinaryLinesGoToTheDebugLogAndOnlyTroubleToTheConsole) {
    std::FILE* console = std::tmpfile();
    const auto route = RouteLogLines(console);
    // The braces in the argument must survive, so a line may be formatted only once.
    rt::Log("Level record {0}", "{...}");
    rt::LogWarning("careful");
    rt::LogError("broken");
    rt::Guarded([] { throw std::out_of_range("thrown"); });
    // The route has to go before the console file is closed, or a later log line would be written
    // to a closed stream.
    rt::LogStream().Remove(route);
    TakeErrors();

    // A stream that was written must be repositioned before it is read. The string is then cut to
    // the bytes that fread returns.
    std::rewind(console);
    std::string printed(4096, '\0');
    printed.resize(std::fread(printed.data(), 1, printed.size(), console));
    std::fclose(console);
    // The plain line is absent here. The lines after the exception are its stack trace, which the
    // debug log below does not get.
    EXPECT_THAT(printed, MatchesRegex("warning: careful\nerror: broken\nerror: out_of_range: "
                                      "thrown\n(.+\n)+"));
    ASSERT_THAT(Filelogger::DebugLogFileName, MatchesRegex("25030._..-.._DebugLog.txt"));
    EXPECT_THAT(Read(folder / Filelogger::DebugLogFileName),
                MatchesRegex(".{21} Level record \\{...\\}\n.{21} warning: careful\n"
                             ".{21} error: broken\n.{21} error: out_of_range: thrown\n"));
}

TEST_F(CrashLogTest, DebugLogsAreDeletedAndListedByAge) {
    // All four files have just been written, so their age can come only from the date in the name.
    // A name whose date cannot be read, or that is no debug log, is left alone.
    const fs::path old = Touch("250225_12-00_DebugLog.txt");
    const fs::path recent = Touch("250227_12-00_DebugLog.txt");
    const fs::path undated = Touch("2502xx_12-00_DebugLog.txt");
    const fs::path other = Touch("250225_12-00_Other.txt");
    Filelogger::InitFileLog();

    EXPECT_THAT(Filelogger::DebugLogFileName, MatchesRegex("25030._..-.._DebugLog.txt"));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(Logged("Delete old file:" + old.string()));
    EXPECT_TRUE(fs::exists(undated) && fs::exists(other));
    // The second argument limits the age: with 3 the file of 27 February is listed, with 1 it is
    // too old. The undated file and the other kind are listed in neither case.
    EXPECT_THAT(Filelogger::GetLogFiles(folder, 3), ElementsAre(recent));
    EXPECT_THAT(Filelogger::GetLogFiles(folder, 1), ElementsAre());
}

TEST_F(CrashLogTest, DocumentsAreReplacedWholeAndDocumentLogsFollowTheirMode) {
    EXPECT_EQ(Filelogger::LoadFileFromDocument("queue.dat"), "");
    Filelogger::SaveFileToDocument("a longer text", "queue.dat");
    // Saving replaces the whole document even in Append mode; otherwise the longer text would
    // still be there.
    Filelogger::SaveFileToDocument("short", "queue.dat", FileMode::Append);
    EXPECT_EQ(Filelogger::LoadFileFromDocument("queue.dat"), "short");

    Filelogger::FileLogToDocument("one", "log.txt", FileMode::Append);
    // Create drops the line "one" written before it, while Append adds to what is there and also
    // accepts a file that does not exist yet.
    Filelogger::FileLogToDocument("two", "log.txt", FileMode::Create);
    Filelogger::FileLogToDocument("three", "log.txt", FileMode::Append);
    EXPECT_THAT(Read(config.folders.persistent / "Log/log.txt"),
                MatchesRegex(".{21} two\n.{21} three\n"));
}

TEST_F(CrashLogTest, TheFileIdFallsBackOnTheStoredUserId) {
    runtime().preferences().SetString("saveUserID", "stored");
    // Has to be asked before SetFileID, since an id set explicitly wins over the stored one.
    EXPECT_EQ(Filelogger::FileID(), "stored");
    Filelogger::SetFileID("own");
    EXPECT_EQ(Filelogger::FileID(), "own");
}

TEST_F(CrashLogTest, AnErrorCanBeShownToThePlayer) {
    // The popup is taken from the library, so that must exist before the error is shown.
    CreatePopupLibrary();
    CrashManager::ErrorPostPorcess("Sorry");
    const auto* popup = dynamic_cast<ErrorPopup*>(PopupManager::Instance()->GetActivePopup());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->errorMessage->text, "Sorry");
}

}  // namespace
}  // namespace lark::test
