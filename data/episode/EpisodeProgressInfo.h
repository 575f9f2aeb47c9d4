#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace lark {

// The two parts of an episode code: 10012 is episode 1, sub-number 2.
constexpr int EpisodeNoOf(int code) {
    return code / 10 - code / 10000 * 1000;
}
constexpr int EpisodeSubNoOf(int code) {
    return code % 10;
}

// How far the player is in one episode.
struct EpisodeProgressInfo {
    static constexpr int kNoChoice = -1;

    explicit EpisodeProgressInfo(int nSlotCount = 0) : selectedSlotItems(nSlotCount, kNoChoice) {}

    int episodeCode = 0;
    bool isProloguePlayed = false;
    bool isEpiloguePlayed = false;
    bool isOpened = false;
    std::vector<int> selectedSlotItems;  // Per slot: kNoChoice, or the decoration's index + 1.

    int episodeNo() const { return EpisodeNoOf(episodeCode); }
    int episodeSubNo() const { return EpisodeSubNoOf(episodeCode); }
    std::string episodeTitleKey() const;
    std::string episodeDescKey() const;

    // A stored value names the chosen item from 1; anything below is no choice.
    int GetPlacedSlotCount() const;
    bool IsClear() const { return GetPlacedSlotCount() == std::ssize(selectedSlotItems); }
    bool HaveToPlayPrologueCutscene() const {
        return !isProloguePlayed && GetPlacedSlotCount() == 0;
    }
    bool IsAbleToPlayEpilogueCutscene() const { return !isEpiloguePlayed && IsClear(); }
    bool IsThisEpisodeCleared() const { return isEpiloguePlayed && IsClear(); }
    bool IsAbleToEnter() const;
    const std::vector<int>& GetSlotItemList() const { return selectedSlotItems; }

    void SetAsPlayedPrologueCutscene() { isProloguePlayed = true; }
    void SetAsPlayedEpilogueCutscene() { isEpiloguePlayed = true; }
    void UpdateSlotItem(int nSlotNo, int idx) { selectedSlotItems.at(nSlotNo) = idx + 1; }

    void MapFields(platform::json::Fields& fields);
};

}  // namespace lark
