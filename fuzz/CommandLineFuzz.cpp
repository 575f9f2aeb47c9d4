// The command line, split at zero bytes: never a crash, and whatever it accepts is in range.
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzSupport.h"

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
    Require(options->screenshot.empty() || options->backend != Backend::Headless,
            "a screenshot is drawn");
    return 0;
}
