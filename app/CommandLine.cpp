/*
 * Turns the program's arguments into an Options value, or into a one-line refusal at the first
 * argument that does not fit. One table, kOptions, drives both jobs: ParseCommandLine looks an
 * argument up in it and calls the reader it finds, and HelpText prints it. A reader writes into
 * the Options and returns false for a bad value; what it has written by then does not matter,
 * since a refusal drops the whole Options. Rules that span several options are checked after the
 * loop, so the order on the command line makes no difference to them.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "platform/http/HttpClient.h"
#include "runtime/core/Format.h"

#ifdef LARKSPIRE_DEVTOOLS
#include "devtools/DevTools.h"
#include "devtools/toolsserver/ToolsServerClient.h"
#endif

namespace lark {

namespace {

using Value = std::string_view;

// Both limits are inclusive. The help of --size repeats them in words, so a change here needs one
// there.
constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 8192;
// Without a frame count, a run with --screenshot would go on until someone quits it. The help of
// --frames names the same 300.
constexpr int kScreenshotFrames = 300;
constexpr std::size_t kHelpColumn = 24;

// Reads a number that fills the whole text and lies from `least` to `most`, both included. T
// follows from `least` unless it is named: Number(v, 1) reads an int, while the seed names
// std::uint64_t to get the full range.
template <class T>
std::optional<T> Number(Value text, T least, T most = std::numeric_limits<T>::max()) {
    T number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // is compared too: "12x" yields 12 with `end` at the x and is refused. Empty text, a leading
    // space or plus sign, and a number too large for T come back as errors.
    const bool whole = error == std::errc{} && end == text.data() + text.size();
    return whole && number >= least && number <= most ? std::optional(number) : std::nullopt;
}

// Field and T may differ: options.level is an optional int, options.width a plain one. Without a
// value the field keeps what it had, and the false makes ParseCommandLine refuse.
template <class Field, class T>
bool Store(Field& field, const std::optional<T>& value) {
    if (value) field = *value;
    return value.has_value();
}

// The path is stored without a look at the disk; CheckStartup tests the folders and the
// certificate file later. Empty text is refused because an empty screenshot or caFile stands for
// an option not given.
bool StorePath(std::filesystem::path& field, Value text) {
    field = text;
    return !text.empty();
}

// Names match exactly and in lower case, so "Window" is refused.
bool ReadBackend(Options& options, Value name) {
    if (name == "window") {
        options.backend = Backend::Window;
    } else if (name == "offscreen") {
        options.backend = Backend::Offscreen;
    } else if (name == "headless") {
        options.backend = Backend::Headless;
    } else {
        return false;
    }
    return true;
}

bool ReadSize(Options& options, Value text) {
    // "540x960" splits at index 3 into 540 and 960. With a second x, as in "540x960x2", the height
    // would be "960x2", which Number refuses.
    const std::size_t cross = text.find('x');
    return cross != Value::npos &&
           Store(options.width, Number(text.substr(0, cross), kSmallestSide, kLargestSide)) &&
           Store(options.height, Number(text.substr(cross + 1), kSmallestSide, kLargestSide));
}

// Account ids and receipts travel unencrypted only to a server on this machine.
bool ReadServer(Options& options, Value address) {
    options.server = address;
    // Added before the loopback test, so IsLoopback sees the address in the form that is kept.
    if (!address.ends_with('/')) options.server += '/';
    return address.starts_with("https://") ||
           (address.starts_with("http://") && platform::IsLoopback(options.server));
}

// Downloads come unencrypted only from a server on this machine.
bool ReadContent(Options& options, Value address) {
    options.content = address;
    if (!address.ends_with('/')) options.content += '/';
    return address.starts_with("https://") ||
           (address.starts_with("http://") && platform::IsLoopback(options.content));
}

#ifdef LARKSPIRE_DEVTOOLS
bool ReadStartScene(Options& options, Value name) {
    // The help of --start-scene lists the names by hand, so a new scene has to be added there as
    // well.
    const auto scenes = devtools::StartSceneNames();
    if (std::ranges::find(scenes, name) == scenes.end()) return false;
    options.startScene = name;
    return true;
}

// The one reading of --tools-server, for the scenes and the automatic player alike.
bool ReadToolsServer(Options& options, Value url) {
    const auto address = devtools::ToolsServerAddress(url);
    // What is kept is the address the check returns, not the text as typed.
    if (address) options.toolsServer = *address;
    return static_cast<bool>(address);
}

constexpr int kMostJobs = 256;

// The automatic player plays offline, headless, in folders of its own.
constexpr std::string_view kNotWithAutoplay[] = {
    "--server", "--data-dir", "--cache-dir", "--frames", "--backend", "--level", "--screenshot"};
// Games and jobs default to 1, so their values cannot show whether they were given. The check goes
// by the names in options.given instead.
constexpr std::string_view kOnlyWithAutoplay[] = {"--games", "--jobs"};
#endif

// `read` is a plain function pointer, so a lambda in the table cannot capture anything. It returns
// whether the value is good; a switch gets an empty value and ignores it.
struct Option {
    std::string_view name;
    std::string_view valueName;  // Empty for a switch.
    std::string_view help;
    bool (*read)(Options&, Value);
};

// The order of the rows is the order in the help. A switch returns its own assignment, which sets
// the flag and yields true.
constexpr Option kOptions[] = {
    {"--level", "N", "Play level N.",
     [](Options& o, Value v) { return Store(o.level, Number(v, 1)); }},
    {"--backend", "NAME",
     "window (default), offscreen (draws without a display) or\n"
     "headless (draws nothing). The last two run as fast as they can,\n"
     "and every frame counts as 1/60 s.",
     ReadBackend},
    {"--size", "WxH", "The window's size, 100 to 8192 pixels a side (default 540x960).", ReadSize},
    {"--fps", "N", "Frames per second in a window (default 60; 0 is no limit).",
     [](Options& o, Value v) { return Store(o.frameRate, Number(v, 0)); }},
    {"--data-dir", "FOLDER", "The player's data (default $XDG_DATA_HOME/larkspire).",
     [](Options& o, Value v) { return StorePath(o.folders.persistent, v); }},
    {"--cache-dir", "FOLDER", "Logs and downloads (default $XDG_CACHE_HOME/larkspire).",
     [](Options& o, Value v) { return StorePath(o.folders.cache, v); }},
    {"--assets-dir", "FOLDER", "What ships with the game (default: the source tree's assets).",
     [](Options& o, Value v) { return StorePath(o.folders.readOnly, v); }},
    {"--server", "URL",
     "The game server's address: https://..., or http://... on this\n"
     "machine (default: none, the game plays offline).",
     ReadServer},
    {"--content", "URL",
     "The content server (episode packages, texts, pictures): https://...,\n"
     "or http://... on this machine (default: none, nothing is downloaded).",
     ReadContent},
    {"--ca-file", "FILE", "A certificate authority (PEM) to trust besides the system's.",
     [](Options& o, Value v) { return StorePath(o.caFile, v); }},
    {"--seed", "N", "The seed of all chance (default: a new one in a window, else 1).",
     [](Options& o, Value v) { return Store(o.seed, Number<std::uint64_t>(v, 0)); }},
    {"--frames", "N", "Quit after N frames (default: never; 300 with --screenshot).",
     [](Options& o, Value v) { return Store(o.frames, Number(v, 1)); }},
    {"--screenshot", "FILE", "Write the last frame to a PNG file.",
     [](Options& o, Value v) { return StorePath(o.screenshot, v); }},
    {"--analytics", "",
     "Keep the analytics events, as a phone would send them, in\n"
     "Analytics/ of the cache folder (default: off).",
     [](Options& o, Value) { return o.analytics = true; }},
#ifdef LARKSPIRE_DEVTOOLS
    {"--start-scene", "NAME",
     "Go from the title to a developer scene in place of the lobby:\n"
     "_2_Lobby_AutoTest, TestBlocks, CoverFlowSample or Loading.",
     ReadStartScene},
    {"--tools-server", "URL",
     "The level designers' tools server: https://host[:port], or\n"
     "http:// on this machine. No path: the paths are fixed.",
     ReadToolsServer},
    {"--autoplay", "N",
     "Let the automatic player play level N, headless and offline, and\n"
     "print a line per game and a summary.",
     [](Options& o, Value v) { return Store(o.autoplay, Number(v, 1)); }},
    {"--games", "G", "With --autoplay: G games, game i on seed S+i-1 (default 1).",
     [](Options& o, Value v) { return Store(o.games, Number(v, 1)); }},
    {"--jobs", "J", "With --autoplay: J processes share the games (default 1).",
     [](Options& o, Value v) { return Store(o.jobs, Number(v, 1, kMostJobs)); }},
#endif
    {"--help", "", "Show this text.", [](Options& o, Value) { return o.help = true; }},
};

template <class... Args>
platform::Failure Refuse(std::string_view format, const Args&... args) {
    return {rt::Format(format, args...)};
}

}  // namespace

platform::Result<Options> ParseCommandLine(std::span<const std::string_view> arguments,
                                           rt::Folders folders) {
    Options options{.folders = std::move(folders)};
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string_view name = *next++;
        // The whole argument has to equal the name, so "--level=5" is unknown and the value must
        // be an argument of its own.
        const Option* option = std::ranges::find(kOptions, name, &Option::name);
        if (option == std::end(kOptions)) return Refuse("Unknown option: {0}", name);

        const bool takesValue = !option->valueName.empty();
        if (takesValue && next == arguments.end()) return Refuse("{0} needs a value", name);
        // The next argument is the value whatever it looks like: in "--level --fps 30" the level
        // is given "--fps", which Number refuses.
        const Value value = takesValue ? *next++ : Value{};
        if (!option->read(options, value)) return Refuse("Bad value for {0}: {1}", name, value);
        // This is the table's name, not the caller's view, so it points to a literal and outlives
        // the arguments. A repeated option is listed twice, and its last value holds.
        options.given.push_back(option->name);
    }
#ifdef LARKSPIRE_DEVTOOLS
    for (const std::string_view given : options.given) {
        if (options.autoplay && std::ranges::count(kNotWithAutoplay, given) > 0) {
            return Refuse(
                "--autoplay plays offline and headless in folders of its own: {0} "
                "cannot go with it",
                given);
        }
        if (!options.autoplay && std::ranges::count(kOnlyWithAutoplay, given) > 0) {
            return Refuse("{0} needs --autoplay", given);
        }
    }
#endif
    if (!options.screenshot.empty()) {
        // The picture is captured from the window, and StartBackend returns null when headless.
        // Play relies on this refusal and uses the pointer unchecked.
        if (options.backend == Backend::Headless) {
            return Refuse("--screenshot needs the window or offscreen back-end");
        }
        // An explicit --frames wins, whether it came before or after --screenshot.
        if (!options.frames) options.frames = kScreenshotFrames;
    }
    return options;
}

std::string HelpText() {
    std::string text = "Usage: larkspire [OPTION]...\n\n";
    for (const Option& option : kOptions) {
        std::string heading = rt::Format("  {0} {1}", option.name, option.valueName);
        // Pads the heading, and would cut a longer one: "  --level N" has 11 characters and gets
        // 13 spaces. A new option's name and value name have to leave room for a gap.
        heading.resize(kHelpColumn, ' ');
        text += heading;
        for (const char letter : option.help) {
            text += letter;
            // Indents a continued help line so that it starts under the first one.
            if (letter == '\n') text.append(kHelpColumn, ' ');
        }
        text += '\n';
    }
    return text + "\nThe mouse is the finger and Escape is the back key.\n";
}

}  // namespace lark
