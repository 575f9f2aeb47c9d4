// What the content server sends, on any bytes: an episode's CSV texts, an asset package and a PNG
// picture. Never a crash; a refusal says why; what is taken holds together: a table's rows are
// UTF-8 text when the input was, a package round-trips through its own format, a picture has the
// pixels its size says and no more than the cap.
#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/image/Png.h"
#include "services/packages/PackageFormat.h"
#include "services/texts/Csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lark;
    using namespace lark::fuzz;
    const std::string_view bytes = Text(data, size);

    const CsvTable table = ParseCsv(bytes);
    if (IsValidUtf8(bytes)) {
        for (const auto& row : table.rows) {
            for (const std::string& field : row) {
                Require(IsValidUtf8(field), "a field of UTF-8 text is UTF-8 text", field);
            }
        }
    }
    Require(table.error.empty() || table.error.find(" at line ") != std::string::npos,
            "a fault names its line", table.error);

    const auto package = package_format::Read("fuzzed", bytes, package_format::kMostPackageBytes);
    if (!package) {
        Require(!package.error().empty(), "a refused package says why");
    } else {
        const std::string written =
            nlohmann::json{{"records", package->records}, {"sprites", package->sprites}}.dump(
                -1, ' ', false, nlohmann::json::error_handler_t::replace);
        const auto again = package_format::Read("fuzzed", written, written.size());
        Require(static_cast<bool>(again), "a package read writes back as one", written);
        Require(again->sprites == package->sprites, "its sprites come back");
        (void)package_format::ManifestOf(*package);
    }

    constexpr std::int64_t kCap = 256 * 256;
    const auto image = platform::DecodePng(bytes, kCap);
    if (!image) {
        Require(!image.error().empty(), "a refused picture says why");
    } else {
        Require(image->width > 0 && image->height > 0 &&
                    std::int64_t{image->width} * image->height <= kCap,
                "a picture is within the cap");
        Require(image->rgba.size() == std::size_t(image->width) * image->height * 4,
                "a picture has the pixels its size says");
    }
    return 0;
}
