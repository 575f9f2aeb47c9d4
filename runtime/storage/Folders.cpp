/*
 * Picks a user's folders from the environment and clears out temporary files of interrupted
 * writes. The cleanup groups the given files by the folder they lie in and scans each such folder
 * once. An entry goes only if its name is one of those files plus a process id, that process is
 * gone, and it is a plain file of this user's.
 */
#include "runtime/storage/Folders.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files/Files.h"
#include "runtime/core/Log.h"

namespace rt {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryMark = ".tmp";

// A relative value counts as unset. With HOME unset or empty too, the result lies below the
// working directory.
fs::path UserFolder(const char* variable, const char* belowHome) {
    if (const char* folder = std::getenv(variable); folder && *folder == '/') return folder;
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : ".") / belowHome;
}

// "<file>.tmp<pid>", as the writer names its temporary file.
struct Temporary {
    std::string file;
    pid_t writer = 0;
};

// "save.json.tmp412" gives "save.json" and 412. The last mark counts, so "a.tmp.tmp7" belongs to
// "a.tmp". Nothing before the mark, no digits after it, trailing text or a number too large for
// pid_t gives nullopt.
std::optional<Temporary> ReadTemporaryName(const std::string& name) {
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return std::nullopt;
    const char* digits = name.data() + mark + kTemporaryMark.size();
    const char* end = name.data() + name.size();
    pid_t pid = 0;
    const auto [stop, error] = std::from_chars(digits, end, pid);
    // from_chars accepts a minus sign, and kill takes 0 and negative ids to mean process groups.
    if (error != std::errc() || stop != end || digits == end || pid <= 0) return std::nullopt;
    return Temporary{name.substr(0, mark), pid};
}

// Signal 0 only asks whether the process exists. An id since reused by another process counts as
// running, so that leftover stays.
bool IsRunning(pid_t pid) {
    // EPERM: it runs, under another user.
    return pid == getpid() || kill(pid, 0) == 0 || errno == EPERM;
}

// A file of this user's, not a link or a folder: the only kind the game's writes leave.
bool IsOwnPlainFile(const fs::path& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_uid == geteuid();
}

void RemoveIn(const fs::path& folder, const std::set<std::string>& files) {
    // Gathered first: whether a directory iterator notices entries removed during its walk is
    // unspecified.
    std::vector<fs::path> leftovers;
    std::error_code error;
    // Only the folder itself: what lies below it is not the game's unless it names it too.
    for (auto entry = fs::directory_iterator(folder, error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const auto temporary = ReadTemporaryName(entry->path().filename().string());
        if (temporary && files.contains(temporary->file) && !IsRunning(temporary->writer) &&
            IsOwnPlainFile(entry->path())) {
            leftovers.push_back(entry->path());
        }
    }
    bool removedAny = false;
    for (const fs::path& leftover : leftovers) {
        if (!fs::remove(leftover, error)) continue;
        removedAny = true;
        Log("Removed {0}, left by a write that was cut short", leftover.string());
    }
    if (removedAny) (void)platform::SyncFolder(folder);
}

}  // namespace

Folders Folders::ForUser(const char* applicationName, fs::path readOnly) {
    return {UserFolder("XDG_DATA_HOME", ".local/share") / applicationName,
            UserFolder("XDG_CACHE_HOME", ".cache") / applicationName, std::move(readOnly)};
}

void Folders::RemoveLeftovers(std::span<const OwnFile> files) const {
    std::map<fs::path, std::set<std::string>> byFolder;
    for (const OwnFile& file : files) {
        const fs::path path(file.path);
        const fs::path& root = file.folder == OwnFile::In::Persistent ? persistent : cache;
        byFolder[(root / path).parent_path()].insert(path.filename().string());
    }
    for (const auto& [folder, names] : byFolder) RemoveIn(folder, names);
}

}  // namespace rt
