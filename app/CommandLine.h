#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.h"
#include "runtime/render/Screen.h"
#include "runtime/storage/Folders.h"

namespace lark {

enum class Backend { Window, Offscreen, Headless };

struct Options {
    bool help = false;
    Backend backend = Backend::Window;
    int width = rt::Screen::kDefaultWidth;
    int height = rt::Screen::kDefaultHeight;
    std::optional<int> frameRate;
    rt::Folders folders;
    std::optional<std::uint64_t> seed;
    std::optional<int> frames;
    std::filesystem::path screenshot;
    std::optional<int> level;
    std::string server;  // Ends with "/"; empty to play offline.
    std::filesystem::path caFile;
    bool analytics = false;  // Keeps the analytics events in the cache folder's outboxes.
    std::string content;  // The content server; ends with "/"; empty for none.
    std::vector<std::string_view> given;  // The options named, in order.

    // With the developer tools only.
    std::string startScene;   // A developer scene in place of the lobby; empty for none.
    std::string toolsServer;  // The tools server's checked address; empty for none.
    // The automatic player's.
    std::optional<int> autoplay;  // The level it plays.
    int games = 1;
    int jobs = 1;
};

// `arguments` is without the program's name. `folders` holds where no option names another.
platform::Result<Options> ParseCommandLine(std::span<const std::string_view> arguments,
                                           rt::Folders folders);

std::string HelpText();

}  // namespace lark
