/*
 * Derives text keys and state from one episode's record. The placed count is what the header's
 * tests for a cleared episode and for the two cut-scenes rest on.
 */
#include "data/episode/EpisodeProgressInfo.h"

#include <algorithm>

#include "data/config/GameOptionInfo.h"
#include "runtime/core/Format.h"

namespace lark {

std::string EpisodeProgressInfo::episodeTitleKey() const {
    // The whole code goes into the key: 10012 gives "EP10012_Title".
    return rt::Format("EP{0}_Title", episodeCode);
}

std::string EpisodeProgressInfo::episodeDescKey() const {
    return rt::Format("EP{0}_Description", episodeCode);
}

int EpisodeProgressInfo::GetPlacedSlotCount() const {
    // Both -1 and 0 count as empty, so the choices 2, -1, 0, 1 give 2.
    return static_cast<int>(
        std::ranges::count_if(selectedSlotItems, [](int item) { return item >= 1; }));
}

bool EpisodeProgressInfo::IsAbleToEnter() const {
    // The final episode itself may be entered.
    return episodeCode <= GameOptionInfo::FinalEpisodeCode;
}

void EpisodeProgressInfo::MapFields(platform::json::Fields& fields) {
    JSON_FIELDS(fields, episodeCode, isProloguePlayed, isEpiloguePlayed, isOpened,
                selectedSlotItems);
}

}  // namespace lark
