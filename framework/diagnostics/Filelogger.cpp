/*
 * Appends time-stamped lines to log files, keeps those files from filling the disk, and reads and
 * writes whole text files in the persistent folder. The logging calls work out a path and meet in
 * TryWriteLine, which under one lock counts repeats, sets a full file aside and writes. Debug logs
 * carry their date in the name, and both deleting old ones and listing recent ones compare that
 * date as a number. The whole-text functions use neither the lock nor the repeat counts.
 */
#include "framework/diagnostics/Filelogger.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <ctime>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/files/Files.h"
#include "runtime/core/Log.h"
#include "runtime/storage/Folders.h"
#include "runtime/storage/Preferences.h"
#include "runtime/time/Clock.h"

namespace lark {
namespace {

namespace fs = std::filesystem;
using UtcTime = rt::Clock::UtcTime;

// Both written into new names and searched for in DebugLogsIn: after a change, logs with the old
// ending are no longer found or deleted.
constexpr std::string_view kDebugLogSuffix = "_DebugLog.txt";
constexpr int kDaysDebugLogsAreKept = 3;

// With the current file, this bounds one log to roughly 80 MB.
constexpr int kFullLogsKept = 3;
// Written as a count at the latest after this many, so that a run that ends early still says so.
constexpr int kRepeatsCounted = 1000;

// Empty means that none has been set, and FileID reads the preference.
std::string& fileID = rt::Static<std::string>();
// Shared by all log files, so the numbers of one file's copies can have gaps.
int& maxFileCounter = rt::Static<int>(0);

// The last line of each log file, and how often it came again since it was written.
struct Repeats {
    // Kept without the time, which would make two equal messages differ.
    std::string line;
    int count = 0;
};
auto& lastLines = rt::Static<std::map<fs::path, Repeats>>();
// The report of a crash comes from whichever thread crashed.
std::mutex writing;

UtcTime Now() {
    return rt::Clock::Current().UtcNow();
}

std::string LocalTimeText(UtcTime time, const char* format) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    // The variant with a buffer of its own, since a crashing thread may be here together with
    // another.
    localtime_r(&seconds, &local);
    std::array<char, 32> text;
    // strftime returns the length without the ending null, or 0 when the text does not fit the
    // buffer.
    return {text.data(), std::strftime(text.data(), text.size(), format, &local)};
}

std::string LogLine(std::string_view message) {
    const UtcTime now = Now();
    // Dividing by one millisecond gives a plain count; the remainder is the part within the
    // second, printed as three digits, such as 007.
    const auto milliseconds = now.time_since_epoch() / std::chrono::milliseconds(1) % 1000;
    return rt::Format("{0}.{1:D3} {2}\n", LocalTimeText(now, "%Y%m%d %H:%M:%S"), milliseconds,
                      message);
}

fs::path InLogFolder(const fs::path& parent, std::string_view filename) {
    const fs::path folder = parent / "Log";
    (void)platform::MakeFolders(folder);  // Whoever writes there reports a failure.
    return filename.empty() ? folder : folder / filename;
}

// Keeps the newest `kept` of the file's set-aside copies.
void DeleteFullLogsBeyond(std::size_t kept, const fs::path& file) {
    std::vector<std::pair<fs::file_time_type, fs::path>> copies;
    const std::string prefix = file.filename().string() + ".max";
    std::error_code error;
    // With an error code, a folder that cannot be read gives no entries instead of an exception.
    for (const auto& entry : fs::directory_iterator(file.parent_path(), error)) {
        if (entry.path().filename().string().starts_with(prefix))
            copies.emplace_back(entry.last_write_time(error), entry.path());
    }
    if (copies.size() <= kept) return;
    // Newest first by write time. The number in the name does not tell the age, as it starts at 0
    // again in the next run.
    std::ranges::sort(copies, std::greater{});
    for (auto old = copies.begin() + static_cast<std::ptrdiff_t>(kept); old != copies.end(); ++old)
        fs::remove(old->second, error);
}

void SetAsideWhenFull(const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    // A file that does not exist yet gives an error here and counts as not full.
    if (error || std::cmp_less_equal(size, Filelogger::MaxFileSize)) return;

    // The counter starts over in every run; the files of earlier runs stay.
    fs::path aside;
    // With error.txt.max0 left from an earlier run, the first copy of this run becomes
    // error.txt.max1.
    do {
        aside = rt::Format("{0}.max{1}", file.string(), maxFileCounter++);
    } while (fs::exists(aside, error));
    fs::rename(file, aside, error);
    DeleteFullLogsBeyond(kFullLogsKept, file);
}

std::string CountLine(int count) {
    return LogLine(rt::Format("({0} more of the line before)", count));
}

bool TryWriteLine(const fs::path& file, std::string_view message, FileMode mode) {
    // This mutex is not recursive, so nothing below may log an error: the line would come back
    // here through CrashManager on the same thread.
    const std::scoped_lock lock(writing);
    const bool append = mode == FileMode::Append;
    Repeats& last = lastLines[file];
    // A line that comes again and again (an error in every frame) would fill the disk.
    if (append && last.line == message && ++last.count < kRepeatsCounted) return true;
    std::string lines;
    if (append && last.count > 0) lines = CountLine(last.count);
    // Must be worked out before the next statement overwrites the last line. When only the count
    // was due, the message itself is not written again.
    const bool repeated = append && last.line == message;
    last = {std::string(message), 0};
    if (!repeated) lines += LogLine(message);

    // Before the file is opened: a stream opened earlier would follow the renamed file and write
    // into the copy.
    if (append) SetAsideWhenFull(file);
    std::ofstream stream(file, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    stream << lines;
    // Flushes the buffer, so that good() also covers a failure to write it out.
    stream.close();
    return stream.good();
}

void WriteLine(const fs::path& file, std::string_view message, FileMode mode) {
    // Outside the lock: the crash log listens to error lines.
    if (!TryWriteLine(file, message, mode)) rt::LogError("Cannot write {0}", file.string());
}

// A text that starts with "261220_13-45" gives 2612201345.
std::optional<std::int64_t> DateStamp(std::string_view text) {
    constexpr std::size_t kLength = 12;
    if (text.size() < kLength) return std::nullopt;
    std::string digits(text.substr(0, kLength));
    // The later position goes first; erasing at 6 would shift the character at 9.
    digits.erase(9, 1).erase(6, 1);

    // 64 bits, as a stamp such as 2612201345 is too large for a signed 32-bit int. Year first
    // makes the order of numbers the order of time.
    std::int64_t stamp = 0;
    const char* end = digits.data() + digits.size();
    // A character that is not a digit stops the reading early, and the text has no stamp.
    if (std::from_chars(digits.data(), end, stamp).ptr != end) return std::nullopt;
    return stamp;
}

std::string DatedName(UtcTime time) {
    return LocalTimeText(time, "%y%m%d_%H-%M").append(kDebugLogSuffix);
}

std::int64_t StampOfDaysAgo(int days) {
    // The days come off the time, not off the stamp, so month ends work out: three days before
    // 2701020900 is 2612300900. Passing through DatedName gives the limit the same local time and
    // format as the file names.
    return DateStamp(DatedName(Now() - std::chrono::days(days))).value();
}

std::vector<fs::path> DebugLogsIn(const fs::path& folder) {
    std::vector<fs::path> logs;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) &&
            entry.path().string().find(kDebugLogSuffix) != std::string::npos) {
            logs.push_back(entry.path());
        }
    }
    // Names start with the date, so within one folder the oldest log comes first.
    std::ranges::sort(logs);
    return logs;
}

}  // namespace

void Filelogger::WriteRepeatCounts() {
    const std::scoped_lock lock(writing);
    for (auto& [file, last] : lastLines) {
        if (last.count == 0) continue;
        std::ofstream(file, std::ios::binary | std::ios::app) << CountLine(last.count);
        // A second call then writes nothing. The line itself stays, so a further repeat is counted
        // from 0.
        last.count = 0;
    }
}

void Filelogger::ErrorLog(std::string_view logmsg) {
    FileLog(logmsg, LogFileName);
}

void Filelogger::FileLog(std::string_view logmsg, std::string_view fileName) {
    WriteLine(PathForTempLogFile(fileName), logmsg, FileMode::Append);
}

void Filelogger::FileLogToDocument(std::string_view logmsg, std::string_view fileName,
                                   FileMode mode) {
    WriteLine(PathForDocumentsFile(fileName), logmsg, mode);
}

fs::path Filelogger::PathForTempLogFile(std::string_view filename) {
    return InLogFolder(rt::Folders::Current().cache, filename);
}

fs::path Filelogger::PathForDocumentsFile(std::string_view filename) {
    return InLogFolder(rt::Folders::Current().persistent, filename);
}

void Filelogger::InitFileLog() {
    // GetLogFiles also uses the length of this name to find where a file's name starts in its
    // path.
    DebugLogFileName = DatedName(Now());
    rt::Log("{0}", DebugLogFileName);
    DeleteOldFiles(PathForTempLogFile(""), kDaysDebugLogsAreKept);
}

void Filelogger::DeleteOldFiles(const fs::path& path, int daysBefore) {
    const std::int64_t limit = StampOfDaysAgo(daysBefore);
    for (const fs::path& file : DebugLogsIn(path)) {
        const auto stamp = DateStamp(file.filename().string());
        // A name without a date is kept, and so is a log stamped exactly at the limit.
        if (!stamp || *stamp >= limit) continue;
        rt::Log("Delete old file:{0}", file.string());
        std::error_code error;
        fs::remove(file, error);
        if (error) rt::LogError("Cannot delete {0}: {1}", file.string(), error.message());
    }
}

std::vector<fs::path> Filelogger::GetLogFiles(const fs::path& path, int daysBefore) {
    const std::int64_t limit = StampOfDaysAgo(daysBefore);
    std::vector<fs::path> recent;
    for (const fs::path& file : DebugLogsIn(path)) {
        const std::string text = file.string();
        rt::Log("{0}", text);
        if (text.size() < DebugLogFileName.size()) continue;
        // A dated name is 25 characters long, so the last 25 of the path start with the date. The
        // initial "DebugLog.txt" cuts out 12 characters that are no date.
        const auto stamp = DateStamp(text.substr(text.size() - DebugLogFileName.size()));
        // Unlike in DeleteOldFiles, a log exactly at the limit is left out.
        if (!stamp || *stamp <= limit) continue;
        rt::Log("     added : {0}", text);
        recent.push_back(file);
    }
    return recent;
}

bool Filelogger::SaveFileToDocument(std::string_view txt, std::string_view fileName, FileMode) {
    const auto saved = platform::WriteFileWhole(rt::Folders::Current().persistent / fileName, txt);
    if (!saved) rt::LogError("Cannot save {0}: {1}", fileName, saved.error());
    return static_cast<bool>(saved);
}

std::string Filelogger::LoadFileFromDocument(std::string_view fileName) {
    auto text = ReadFileFromDocument(fileName);
    if (text) return std::move(*text);
    // The caller gets empty text here as for a missing file; the error line is the difference.
    rt::LogError("Cannot load {0}: {1}", fileName, text.error());
    return {};
}

platform::Result<std::string> Filelogger::ReadFileFromDocument(std::string_view fileName) {
    const fs::path file = rt::Folders::Current().persistent / fileName;
    // Asked first, so that a missing file is a success with empty text and not a read error.
    if (!platform::FileExists(file)) return std::string();
    return platform::ReadFile(file);
}

std::string Filelogger::FileID() {
    return fileID.empty() ? rt::Preferences::Current().GetString("saveUserID") : fileID;
}

void Filelogger::SetFileID(std::string id) {
    // Does not touch the preference; setting an empty id makes FileID return the stored one again.
    fileID = std::move(id);
}

}  // namespace lark
