#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Object.h"
#include "runtime/core/Runtime.h"
#include "tests/support/TempFolder.h"

namespace lark::fuzz {

// The input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Ends the run with a line naming the promise that was broken; libFuzzer keeps the input.
[[noreturn]] void Broken(std::string_view promise, std::string_view detail = {});

inline void Require(bool holds, std::string_view promise, std::string_view detail = {}) {
    if (!holds) Broken(promise, detail);
}

// For targets whose files need not reach the disk: temporary folders in memory where there is such
// a place, and flushes that do nothing. A flush costs milliseconds and would bound the inputs
// tried.
void KeepFilesInMemory();

// Whether a "<file>.badN" beside the file holds exactly these bytes.
bool KeptAside(const std::filesystem::path& file, std::string_view bytes);

// A fresh game on folders of its own, the shipped assets and a virtual clock. It keeps every line
// logged while it lasts, and prints none of them.
class FuzzGame : public rt::Object {
public:
    FuzzGame();
    ~FuzzGame();
    FuzzGame(const FuzzGame&) = delete;
    FuzzGame& operator=(const FuzzGame&) = delete;

    rt::Runtime& runtime() { return *runtime_; }
    const rt::Folders& folders() const { return config_.folders; }
    // Ends the runtime as a kill would and starts a new one on the same folders.
    void Restart();
    // The same on emptied folders, so that one input leaves nothing to the next.
    void RestartAfresh();

    const std::vector<rt::LogEntry>& lines() const { return lines_; }
    void ForgetLines() { lines_.clear(); }
    bool Logged(std::string_view text) const;

private:
    void OnLog(const rt::LogEntry& entry);

    test::TempFolder temp_;
    rt::RuntimeConfig config_;
    std::optional<rt::Runtime> runtime_;
    std::vector<rt::LogEntry> lines_;
};

// A level played through the scene ends with no exception (`fault`) and no error line, unless the
// scene refused the level whole: one line saying so and nothing else.
void RequirePlayedOrRefusedWhole(const FuzzGame& game, std::string fault, std::string_view promise);

}  // namespace lark::fuzz
