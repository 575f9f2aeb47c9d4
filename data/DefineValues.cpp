/*
 * Reduces a version text to one number and builds the server paths of the episode requests, where
 * move, save and clear differ only in their last part.
 */
#include "data/DefineValues.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace lark {
namespace {

std::string EpisodeURI(int episodeType, const char* action) {
    return std::string(episodeType == 0 ? "/episode/" : "/episode_special/") + action;
}

}  // namespace

int DefineValues::VersionNumber(std::string_view versionText) {
    std::int64_t number = 0;
    for (const char letter : versionText) {
        if (letter < '0' || letter > '9') continue;
        // Clamping after each digit keeps the product within 64 bits, however long the text is.
        // "1.0.7" goes 1, 10, 107; eleven nines stop at INT_MAX.
        number = std::min<std::int64_t>(number * 10 + (letter - '0'), INT_MAX);
    }
    return static_cast<int>(number);
}

std::string DefineValues::GetEpisodeMoveURI(int episodeType) {
    return EpisodeURI(episodeType, "move");
}

std::string DefineValues::GetEpisodeSaveURI(int episodeType) {
    return EpisodeURI(episodeType, "save");
}

std::string DefineValues::GetEpisodeClearURI(int episodeType) {
    return EpisodeURI(episodeType, "clear");
}

std::string DefineValues::GetEpisodePrologueURI(int /*episodeType*/) {
    return "/logs/set_prologue";
}

}  // namespace lark
