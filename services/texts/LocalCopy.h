#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/Result.h"

namespace lark {

// A downloaded file kept in the player's data, and the validators (ETag, Last-Modified) of the
// reply it came in, in "<file>.meta", to ask the server whether it is still current.
struct LocalCopy {
    enum class State {
        Missing,
        Unreadable,  // There but not readable now: left as it is, and not written over this run.
        Damaged,     // Set aside as "<file>.badN", with an error line.
        Good,
    };
    State state = State::Missing;
    std::string bytes;
    std::string etag;
    std::string lastModified;

    // Reads the copy; `check` says what is wrong with its bytes, or nothing.
    static LocalCopy Read(const std::filesystem::path& path,
                          const std::function<std::string(std::string_view)>& check);
    // The bytes and then their validators, each written whole. False with an error line.
    static bool Write(const std::filesystem::path& path, std::string_view bytes,
                      const std::string& etag, const std::string& lastModified);
};

}  // namespace lark
