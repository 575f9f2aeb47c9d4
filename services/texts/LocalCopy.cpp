/*
 * Keeps a downloaded file and the validators of its reply as two files side by side. Read sorts
 * what it finds into the four states and hands out bytes only for a good copy; Write replaces the
 * pair, bytes first. The caller decides through its check what counts as damage.
 */
#include "services/texts/LocalCopy.h"

#include <nlohmann/json.hpp>

#include "platform/files/Files.h"
#include "runtime/core/Log.h"

namespace lark {
namespace {

std::filesystem::path MetaOf(const std::filesystem::path& path) {
    // Added to the full name, so "7.csv" has "7.csv.meta" and keeps its own extension.
    return path.string() + ".meta";
}

void SetAside(const std::filesystem::path& path, const std::string& why) {
    const auto aside = platform::SetFileAside(path);
    rt::LogError("{0} is damaged ({1}); {2}", path.string(), why,
                 aside ? "set aside as " + aside->string() : "not set aside: " + aside.error());
}

}  // namespace

LocalCopy LocalCopy::Read(const std::filesystem::path& path,
                          const std::function<std::string(std::string_view)>& check) {
    LocalCopy copy;
    if (!platform::FileExists(path)) return copy;
    auto bytes = platform::ReadFile(path);
    if (!bytes) {
        rt::LogWarning("{0} cannot be read now ({1}); it is left as it is", path.string(),
                       bytes.error());
        copy.state = State::Unreadable;
        return copy;
    }
    // The check runs once, on bytes that were read. A damaged copy is returned without bytes or
    // validators.
    if (const std::string fault = check(*bytes); !fault.empty()) {
        SetAside(path, fault);
        copy.state = State::Damaged;
        return copy;
    }
    copy.state = State::Good;
    copy.bytes = std::move(*bytes);
    // Without its validators a copy is good still: the server sends it whole again.
    const std::filesystem::path meta = MetaOf(path);
    if (!platform::FileExists(meta)) return copy;
    const auto metaBytes = platform::ReadFile(meta);
    if (!metaBytes) return copy;
    // With exceptions off, broken JSON gives a discarded value, which is no object. A missing key
    // reads as null below, which is no string, so both cases end in SetAside instead of a throw.
    const nlohmann::json json = nlohmann::json::parse(*metaBytes, nullptr, false);
    if (!json.is_object() || !json.value("etag", nlohmann::json()).is_string() ||
        !json.value("lastModified", nlohmann::json()).is_string()) {
        SetAside(meta, "not the validators of a download");
        return copy;
    }
    copy.etag = json["etag"];
    copy.lastModified = json["lastModified"];
    return copy;
}

bool LocalCopy::Write(const std::filesystem::path& path, std::string_view bytes,
                      const std::string& etag, const std::string& lastModified) {
    platform::Status written = platform::WriteFileWhole(path, bytes);
    // Validators are written only after their bytes. New ones beside old bytes would let the
    // server call an outdated copy current.
    if (written) {
        const nlohmann::json meta{{"etag", etag}, {"lastModified", lastModified}};
        // By default dump throws on a string that is not UTF-8, and these come from the server;
        // the replace handler writes U+FFFD for the bad bytes instead.
        written = platform::WriteFileWhole(
            MetaOf(path), meta.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    }
    if (!written) rt::LogError("{0} is not kept: {1}", path.string(), written.error());
    return static_cast<bool>(written);
}

}  // namespace lark
