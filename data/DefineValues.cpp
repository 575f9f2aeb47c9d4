#include "data/DefineValues.h"

namespace lark {
namespace {

std::string EpisodeURI(int episodeType, const char* action) {
    return std::string(episodeType == 0 ? "/episode/" : "/episode_special/") + action;
}

}  // namespace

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
