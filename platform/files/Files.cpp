/*
 * Reads files and replaces them so that a reader finds whole contents under the name. A whole
 * write makes the folders, writes and flushes a temporary file, renames it over the target and
 * syncs the folder; the flush has to come before the rename, or the name could lead to bytes that
 * never reached the disk. Failures travel back as results that name the action, the path and the
 * system's reason. The write and flush calls are atomic function pointers shared by the whole
 * process.
 */
#include "platform/files/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::atomic<FlushCall> flushCall = &fsync;
std::atomic<WriteCall> writeCall = &write;

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* file) { std::fclose(file); })>;

constexpr std::string_view kTemporaryMark = ".tmp";

// The default argument reads errno anew at each call, so nothing that may change errno can come
// between the failed call and this one.
Failure Failed(const char* action, const fs::path& path,
               std::error_code error = {errno, std::generic_category()}) {
    return {std::string("cannot ") + action + " " + path.string() + ": " + error.message()};
}

Status WriteAndFlush(const fs::path& path, std::string_view bytes) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0) return Failed("write", path);
    Status status = WriteAll(descriptor, bytes, path);
    if (status && Flush(descriptor) != 0) status = Failed("flush", path);
    // The descriptor is closed on every path, but a failed close is reported only when nothing
    // failed before, so the first cause survives.
    if (close(descriptor) != 0 && status) status = Failed("write", path);
    return status;
}

fs::path FolderOf(const fs::path& path) {
    // A bare name such as "save.json" has an empty parent, which cannot be opened as a folder; "."
    // can.
    return path.has_parent_path() ? path.parent_path() : ".";
}

// Named by process, so that two running games never write into one temporary file.
fs::path TemporaryFor(const fs::path& path) {
    return path.string() + std::string(kTemporaryMark) + std::to_string(getpid());
}

// The writer's process id of "<name>.tmp<pid>", or 0 for any other name.
pid_t WriterOf(const fs::path& path) {
    const std::string name = path.filename().string();
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) return 0;
    const char* digits = name.data() + mark + kTemporaryMark.size();
    const char* end = name.data() + name.size();
    pid_t pid = 0;
    const auto [stop, error] = std::from_chars(digits, end, pid);
    // "save.json.tmp812" gives 812, while "save.tmp", "save.tmp8x" and "save.tmp-5" give 0. The
    // whole rest of the name has to be the number.
    return error == std::errc() && stop == end && digits != end && pid > 0 ? pid : 0;
}

// Signal 0 delivers nothing and only asks whether the process exists. An id that another process
// has taken over counts as running, so its file is kept.
bool IsRunning(pid_t pid) {
    // EPERM: it runs, under another user.
    return pid == getpid() || kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

bool FileExists(const fs::path& path) {
    // A path whose state cannot be found out counts as absent.
    std::error_code ignored;
    return fs::exists(path, ignored);
}

Result<std::string> ReadFile(const fs::path& path) {
    const File file(std::fopen(path.c_str(), "rbe"));
    if (!file) return Failed("read", path);
    std::string bytes;
    std::array<char, 1 << 14> buffer;
    while (const std::size_t count = std::fread(buffer.data(), 1, buffer.size(), file.get())) {
        bytes.append(buffer.data(), count);
    }
    // A count of zero means the end or an error, and only ferror tells them apart. A folder, for
    // one, opens for reading but fails here.
    if (std::ferror(file.get())) return Failed("read", path);
    return bytes;
}

Status SyncFolder(const fs::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return Failed("open the folder", folder);
    const bool synced = Flush(descriptor) == 0 || errno == EINVAL || errno == ENOTSUP;
    // Saved first, because close may overwrite errno.
    const int error = errno;
    close(descriptor);
    if (!synced) return Failed("flush the folder", folder, {error, std::generic_category()});
    return kOk;
}

Status MakeFolders(const fs::path& folder) {
    std::error_code error;
    if (folder.empty() || fs::is_directory(folder, error)) return kOk;
    // Parents come first: with only "a" present, "a/b/c" makes "b" and then "c". The recursion
    // stops at an existing folder, at the empty parent of a relative path, or at the root, which
    // is its own parent.
    if (const fs::path parent = folder.parent_path(); parent != folder) {
        if (Status made = MakeFolders(parent); !made) return made;
    }
    // False without an error means that the folder appeared since the check above, which is as
    // good as having made it.
    if (!fs::create_directory(folder, error) && error) return Failed("create", folder, error);
    if (!fs::is_directory(folder, error))
        return Failed("create", folder, std::make_error_code(std::errc::not_a_directory));
    return SyncFolder(FolderOf(folder));
}

Status WriteFileWhole(const fs::path& path, std::string_view bytes) {
    const fs::path folder = FolderOf(path);
    if (Status made = MakeFolders(folder); !made) return made;

    // It lies in the target's own folder because a rename cannot cross file systems.
    const fs::path temporary = TemporaryFor(path);
    Status status = WriteAndFlush(temporary, bytes);
    if (status) status = ReplaceFile(temporary, path);
    std::error_code ignored;
    // The failure may also come from the folder sync after the rename. Then the temporary name is
    // gone, nothing is removed here, and the path already holds the new bytes.
    if (!status) fs::remove(temporary, ignored);
    return status;
}

Status ReplaceFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error) return Failed("replace", to, error);
    return SyncFolder(FolderOf(to));
}

Result<fs::path> SetFileAside(const fs::path& path) {
    for (int number = 0;; ++number) {
        const fs::path aside = path.string() + ".bad" + std::to_string(number);
        if (FileExists(aside)) continue;
        std::error_code error;
        fs::rename(path, aside, error);
        if (error) return Failed("set aside", path, error);
        // The copy is there now; a folder that cannot be flushed only puts its name at risk.
        (void)SyncFolder(FolderOf(path));
        return aside;
    }
}

Result<fs::path> WriteAside(const fs::path& path, std::string_view bytes) {
    for (int number = 0;; ++number) {
        const fs::path aside = path.string() + ".bad" + std::to_string(number);
        if (FileExists(aside)) continue;
        if (Status written = WriteFileWhole(aside, bytes); !written)
            return Failure{written.error()};
        return aside;
    }
}

std::vector<fs::path> RemoveLeftoverTemporaries(const fs::path& folder) {
    // Collected first and removed after the walk, so that the iterator does not run over a folder
    // that is changing under it.
    std::vector<fs::path> leftovers;
    std::error_code error;
    // An error ends the walk, but what it found until then is still removed. A missing folder
    // gives an empty list.
    for (auto entry = fs::recursive_directory_iterator(folder, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const pid_t writer = WriterOf(entry->path());
        if (writer && entry->is_regular_file(error) && !IsRunning(writer))
            leftovers.push_back(entry->path());
    }
    std::vector<fs::path> removed;
    for (const fs::path& leftover : leftovers) {
        if (fs::remove(leftover, error)) removed.push_back(leftover);
    }
    if (!removed.empty()) (void)SyncFolder(folder);
    return removed;
}

Status WriteAll(int descriptor, std::string_view bytes, const fs::path& path) {
    while (!bytes.empty()) {
        // The call may take only a part: if it takes 4096 of 10000 bytes, the next round offers
        // the remaining 5904.
        const ssize_t written = writeCall.load()(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        // Taking nothing counts as a failure, since trying again could go on forever. It sets no
        // errno, so EIO stands in.
        if (written <= 0)
            return Failed("write", path, {written < 0 ? errno : EIO, std::generic_category()});
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return kOk;
}

int Flush(int descriptor) {
    return flushCall.load()(descriptor);
}

FlushCall ReplaceFlushCall(FlushCall call) {
    return flushCall.exchange(call);
}

WriteCall ReplaceWriteCall(WriteCall call) {
    return writeCall.exchange(call);
}

}  // namespace platform
