#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "runtime/core/Static.h"

namespace lark {

enum class FileMode { Append, Create };

// Log files and whole-text files in the game's folders. What cannot be done is an error line.
class Filelogger {
public:
    static constexpr const char* LogFileName = "error.txt";
    // A log larger than this is set aside as "<name>.max<N>" ahead of the next line; the newest
    // three such copies are kept.
    static constexpr std::int64_t MaxFileSize = 20'480'000;
    static inline std::string& DebugLogFileName = rt::Static<std::string>("DebugLog.txt");

    // Each writes one line that starts with the local time: in the cache folder's "Log", or for
    // FileLogToDocument in the persistent folder's. When appending, a line that repeats the one
    // before is counted instead, and the count written ahead of the next other line (or after a
    // thousand).
    static void ErrorLog(std::string_view logmsg);
    static void FileLog(std::string_view logmsg, std::string_view fileName);
    static void FileLogToDocument(std::string_view logmsg, std::string_view fileName,
                                  FileMode mode);

    // Writes the counts that are still due, as at the end of a run.
    static void WriteRepeatCounts();

    // Each makes its "Log" folder when it is missing.
    static std::filesystem::path PathForTempLogFile(std::string_view filename);
    static std::filesystem::path PathForDocumentsFile(std::string_view filename);

    // Dates the debug log's name and deletes the debug logs older than three days.
    static void InitFileLog();
    static void DeleteOldFiles(const std::filesystem::path& path, int daysBefore);
    // The debug logs of the last days, by name. Finds none until InitFileLog has run.
    static std::vector<std::filesystem::path> GetLogFiles(const std::filesystem::path& path,
                                                          int daysBefore);

    // In the persistent folder itself. The file is replaced, whole or not at all, in every mode.
    static bool SaveFileToDocument(std::string_view txt, std::string_view fileName,
                                   FileMode mode = FileMode::Create);
    // Empty for a missing file.
    static std::string LoadFileFromDocument(std::string_view fileName);
    // Empty for a missing file too, but a failure, without a line, for one that is there and
    // cannot be read now: whoever keeps data in it must not take it for empty.
    static platform::Result<std::string> ReadFileFromDocument(std::string_view fileName);

    // The stored user id, unless another has been set.
    static std::string FileID();
    static void SetFileID(std::string id);
};

}  // namespace lark
