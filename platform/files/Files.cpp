#include "platform/files/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* file) { std::fclose(file); })>;

Failure Failed(const char* action, const fs::path& path,
               std::error_code error = {errno, std::generic_category()}) {
    return {std::string("cannot ") + action + " " + path.string() + ": " + error.message()};
}

Status WriteAndFlush(const fs::path& path, std::string_view bytes) {
    const File file(std::fopen(path.c_str(), "wbe"));
    const bool written =
        file &&
        (bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size()) &&
        std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
    if (!written) return Failed("write", path);
    return kOk;
}

// Makes a rename last through a power cut. Not every file system can; the file is whole regardless.
void FlushFolder(const fs::path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

}  // namespace

bool FileExists(const fs::path& path) {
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
    if (std::ferror(file.get())) return Failed("read", path);
    return bytes;
}

Status WriteFileWhole(const fs::path& path, std::string_view bytes) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return Failed("create", folder, error);

    // Named by process, so that two running games never write into one temporary file.
    const fs::path temporary = path.string() + ".tmp" + std::to_string(getpid());
    Status status = WriteAndFlush(temporary, bytes);
    if (status) {
        fs::rename(temporary, path, error);
        if (error) status = Failed("replace", path, error);
    }
    if (status) {
        FlushFolder(folder);
    } else {
        fs::remove(temporary, error);
    }
    return status;
}

Result<fs::path> SetFileAside(const fs::path& path) {
    for (int number = 0;; ++number) {
        const fs::path aside = path.string() + ".bad" + std::to_string(number);
        if (FileExists(aside)) continue;
        std::error_code error;
        fs::rename(path, aside, error);
        if (error) return Failed("set aside", path, error);
        return aside;
    }
}

}  // namespace platform
