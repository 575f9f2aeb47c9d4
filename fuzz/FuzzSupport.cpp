/*
 * Holds the steps fuzz targets share: stopping on a broken promise, finding files set aside, and
 * running a game whose log is gathered for later checks. A FuzzGame listens to the log stream from
 * before its runtime starts until after it ends, and RequirePlayedOrRefusedWhole judges the lines
 * gathered that way. Restarts replace only the runtime; the folder paths, the clock's time and the
 * gathered lines carry over.
 */
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/files/Files.h"

namespace lark::fuzz {

void Broken(std::string_view promise, std::string_view detail) {
    // A string_view need not end in a zero byte, so its length goes along as the precision.
    std::fprintf(stderr, "BROKEN PROMISE: %.*s\n%.*s\n", static_cast<int>(promise.size()),
                 promise.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void KeepFilesInMemory() {
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error)) setenv("TMPDIR", "/dev/shm", 1);
    platform::ReplaceFlushCall([](int) { return 0; });
}

bool KeptAside(const std::filesystem::path& file, std::string_view bytes) {
    for (int number = 0; number < 10; ++number) {
        const auto aside = platform::ReadFile(file.string() + ".bad" + std::to_string(number));
        if (aside && *aside == bytes) return true;
    }
    return false;
}

FuzzGame::FuzzGame() {
    rt::LogStream().Add({this, &FuzzGame::OnLog});
    config_.folders = {temp_.path() / "persistent", temp_.path() / "cache", LARKSPIRE_ASSETS_DIR};
    using namespace std::chrono;
    runtime_.emplace(config_).clock().SetUtcNow(sys_days(2025y / March / 1) + 12h);
}

FuzzGame::~FuzzGame() {
    // The runtime ends while the listener and lines_ still exist, so lines logged on its way down
    // are still gathered.
    runtime_.reset();
    rt::LogStream().Remove({this, &FuzzGame::OnLog});
}

void FuzzGame::Restart() {
    // The time is read first because the clock goes away with the runtime.
    const auto now = runtime_->clock().UtcNow();
    runtime_.reset();
    runtime_.emplace(config_).clock().SetUtcNow(now);
}

void FuzzGame::RestartAfresh() {
    const auto now = runtime_->clock().UtcNow();
    runtime_.reset();
    for (const auto& folder : {config_.folders.persistent, config_.folders.cache}) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    runtime_.emplace(config_).clock().SetUtcNow(now);
}

bool FuzzGame::Logged(std::string_view text) const {
    return std::ranges::any_of(lines_, [text](const rt::LogEntry& line) {
        return line.message.find(text) != std::string::npos;
    });
}

void FuzzGame::OnLog(const rt::LogEntry& entry) {
    lines_.push_back({entry.type, entry.message, entry.stackTrace});
}

void RequirePlayedOrRefusedWhole(const FuzzGame& game, std::string fault,
                                 std::string_view promise) {
    std::vector<std::string> errors;
    for (const rt::LogEntry& line : game.lines()) {
        if (line.type >= rt::LogType::Error) errors.push_back(line.message);
    }
    const bool refused = fault == "The level did not start" && errors.size() == 1 &&
                         errors.front().find("cannot be played") != std::string::npos;
    if (refused) return;
    // A logged error makes even an empty fault non-empty, so it breaks the promise without any
    // exception.
    for (const std::string& error : errors) fault += "\n" + error;
    Require(fault.empty(), promise, fault);
}

}  // namespace lark::fuzz
