// The command line, split at zero bytes: never a crash, and whatever it accepts is in range; a
// server it accepts over plain HTTP is on this machine. What it accepts then goes through the
// start-up check, in a folder of its own that holds an assets folder, an empty folder and a file:
// a run the check lets start has assets, a certificate file it can read and folders it can write,
// and the check leaves nothing of its own behind.
#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/CommandLine.h"
#include "app/StartupChecks.h"
#include "fuzz/FuzzSupport.h"
#include "platform/files/Files.h"

namespace lark::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kFileBytes = "not a folder";
constexpr std::string_view kLevelsBytes = "{}";

// The host of an http:// address, read by the rules of the address standard: the authority ends at
// the first "/", "?" or "#", a user part ends at its last "@", and a port follows a ":".
std::string HostOf(std::string_view address) {
    std::string_view authority = address.substr(std::string_view("http://").size());
    // Slashes before the host are read past, as the transfer reads them.
    authority.remove_prefix(std::min(authority.find_first_not_of('/'), authority.size()));
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    const std::size_t end =
        authority.starts_with('[') ? authority.find(']') + 1 : authority.find(':');
    std::string host(authority.substr(0, end));
    std::ranges::transform(host, host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host;
}

// An IPv4 address may be written short or in other bases ("127.1", "0x7f.0.0.01"): it is read
// as the system reads it.
bool OnThisMachine(const std::string& host) {
    if (host == "localhost" || host == "[::1]") return true;
    in_addr address{};
    return inet_aton(host.c_str(), &address) != 0 && (ntohl(address.s_addr) >> 24) == 127;
}

// Within the sandbox, and so no path of the input reaches anything else on this machine.
bool Inside(const fs::path& path) {
    return path.is_relative() &&
           std::ranges::none_of(path, [](const fs::path& part) { return part == ".."; });
}

bool UsableFolder(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) return false;
    const fs::path probe = folder / "fuzz-probe";
    if (!platform::WriteFileWhole(probe, "")) return false;
    fs::remove(probe, error);
    return true;
}

bool Unchanged(const fs::path& root) {
    const auto file = platform::ReadFile(root / "file");
    const auto levels = platform::ReadFile(root / "assets" / "levels");
    return file && *file == kFileBytes && levels && *levels == kLevelsBytes;
}

// Folders it made may stay: they are the game's. Files may not.
bool NothingLeft(const fs::path& root) {
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(root, error);
         entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        const fs::path& path = entry->path();
        if (!entry->is_directory() && path != root / "file" && path != root / "assets" / "levels") {
            return false;
        }
    }
    return !error;
}

void CheckStartupOf(Options options) {
    rt::Folders& folders = options.folders;
    if (!Inside(folders.persistent) || !Inside(folders.cache) || !Inside(folders.readOnly) ||
        !Inside(options.caFile)) {
        return;
    }
    const test::TempFolder sandbox;
    const fs::path& root = sandbox.path();
    Require(platform::WriteFileWhole(root / "assets" / "levels", kLevelsBytes) &&
                platform::WriteFileWhole(root / "file", kFileBytes) &&
                fs::create_directory(root / "empty"),
            "the sandbox is made");
    for (fs::path* path : {&folders.persistent, &folders.cache, &folders.readOnly}) {
        *path = root / *path;
    }
    if (!options.caFile.empty()) options.caFile = root / options.caFile;

    const platform::Status status = CheckStartup(options);
    const std::string what = folders.persistent.string() + " " + folders.cache.string() + " " +
                             folders.readOnly.string() + " " + options.caFile.string();
    Require(NothingLeft(root), "the check leaves no file behind", what);
    Require(Unchanged(root), "the check changes nothing that was there", what);
    if (!status) {
        Require(!status.error().empty(), "a refusal says why", what);
        return;
    }
    std::error_code error;
    Require(fs::is_directory(folders.readOnly, error) && !fs::is_empty(folders.readOnly, error),
            "a run starts with assets", what);
    Require(options.caFile.empty() || static_cast<bool>(platform::ReadFile(options.caFile)),
            "a run starts with a certificate file it can read", what);
    Require(UsableFolder(folders.persistent) && UsableFolder(folders.cache),
            "a run starts with folders it can write", what);
}

}  // namespace
}  // namespace lark::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lark::fuzz::KeepFilesInMemory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lark;
    using namespace lark::fuzz;
    std::vector<std::string_view> arguments;
    std::string_view rest = Text(data, size);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        arguments.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    const auto options = ParseCommandLine(arguments, {"data", "cache", "assets"});
    if (!options) {
        Require(!options.error().empty(), "a refusal says why");
        return 0;
    }
    Require(options->width >= 100 && options->width <= 8192 && options->height >= 100 &&
                options->height <= 8192,
            "the window's size is within its bounds");
    Require(!options->frames || *options->frames >= 1, "a frame limit is at least one frame");
    Require(!options->level || *options->level >= 1, "a level is at least 1");
    Require(!options->frameRate || *options->frameRate >= 0, "a frame rate is not negative");
    Require(options->server.empty() || options->server.ends_with('/'), "a server ends with /");
    Require(options->server.empty() || options->server.starts_with("https://") ||
                options->server.starts_with("http://"),
            "a server is reached over HTTP(S)");
    if (options->server.starts_with("http://")) {
        Require(OnThisMachine(HostOf(options->server)), "plain HTTP goes to this machine only",
                options->server);
    }
    Require(options->content.empty() || options->content.starts_with("https://") ||
                options->content.starts_with("http://"),
            "a content server is reached over HTTP(S)");
    if (options->content.starts_with("http://")) {
        Require(OnThisMachine(HostOf(options->content)),
                "plain HTTP downloads come from this machine only", options->content);
    }
    // The tools server's paths are fixed: an address is a scheme and a host, nothing after it.
    Require(options->toolsServer.empty() || options->toolsServer.starts_with("https://") ||
                options->toolsServer.starts_with("http://"),
            "a tools server is reached over HTTP(S)", options->toolsServer);
    Require(options->toolsServer.find_first_of("?#@") == std::string::npos &&
                options->toolsServer.find('/', options->toolsServer.find("//") + 2) ==
                    std::string::npos,
            "a tools server's address has no path, query or user", options->toolsServer);
    if (options->toolsServer.starts_with("http://")) {
        Require(OnThisMachine(HostOf(options->toolsServer)), "plain HTTP goes to this machine only",
                options->toolsServer);
    }
    Require(options->screenshot.empty() || options->backend != Backend::Headless,
            "a screenshot is drawn");
#ifdef LARKSPIRE_DEVTOOLS
    if (options->autoplay) {
        Require(*options->autoplay >= 1 && options->games >= 1 && options->jobs >= 1 &&
                    options->jobs <= 256,
                "the automatic player plays a level at least once in a few processes");
        Require(options->server.empty() && !options->level && options->screenshot.empty() &&
                    !options->frames,
                "the automatic player plays offline and headless");
        if (options->toolsServer.starts_with("http://")) {
            Require(OnThisMachine(HostOf(options->toolsServer)),
                    "plain HTTP goes to this machine only", options->toolsServer);
        } else {
            Require(options->toolsServer.empty() || options->toolsServer.starts_with("https://"),
                    "a tools server is reached over HTTP(S)");
        }
        return 0;  // It never uses the player's folders.
    }
    Require(options->games == 1 && options->jobs == 1 && options->toolsServer.empty(),
            "the automatic player's options come with it");
#endif
    CheckStartupOf(*options);
    return 0;
}
