#pragma once

#include <map>
#include <memory>
#include <vector>

#include "data/DataContainerBase.h"
#include "data/episode/EpisodeProgressInfo.h"
#include "runtime/render/Sprite.h"

namespace lark {

struct EpisodeData;

// The player's progress in every episode. The data manager does not load or save one yet.
class EpisodeProgressContainer : public DataContainerBase {
public:
    using InfoByCode = std::map<int, std::shared_ptr<EpisodeProgressInfo>>;

    EpisodeProgressContainer();

    int currentEpisodeNo() const { return EpisodeNoOf(currentEpisodeCode); }
    int currentEpisodeSubNo() const { return EpisodeSubNoOf(currentEpisodeCode); }

    // Built from the list on first use. Throws when two records have one code.
    const InfoByCode& dicEpisodeProgressInfo() const;
    // Throws when the current episode has no record, as does everything that forwards to it.
    EpisodeProgressInfo& CurrentEpisodeProgressInfo() const;
    // -1 when the current episode has no record.
    int GetCurrentEpisodeIndex() const;

    // The next sub-episode, or else the first of the next episode, or else -1.
    int GetNextEpisodeCode(int targetCode) const;
    bool MoveToNextEpisode();
    // Appends the records that the other list has beyond this one's length.
    void SyncEpisodeProgressData(const EpisodeProgressContainer& newEpisodeData);

    // Makes the episode the current one and gives it the stored choices.
    void SetCurrentEpisodeData(std::shared_ptr<EpisodeData> episodeData);
    // Takes effect once the server has agreed.
    void SetCurrentEpisodeSlotItem(int slotIdx, int nIdx, int price);
    // No picture without current episode data.
    rt::Sprite GetIngameBG() const;

    bool HaveToPlayPrologueCutscene() const {
        return CurrentEpisodeProgressInfo().HaveToPlayPrologueCutscene();
    }
    bool IsAbleToPlayEpilogueCutscene() const {
        return CurrentEpisodeProgressInfo().IsAbleToPlayEpilogueCutscene();
    }
    bool IsThisEpisodeCleared() const {
        return CurrentEpisodeProgressInfo().IsThisEpisodeCleared();
    }
    int GetPlacedSlotCount() const { return CurrentEpisodeProgressInfo().GetPlacedSlotCount(); }
    void SetAsPlayedPrologueCutscene() {
        CurrentEpisodeProgressInfo().SetAsPlayedPrologueCutscene();
    }
    void SetAsPlayedEpilogueCutscene() {
        CurrentEpisodeProgressInfo().SetAsPlayedEpilogueCutscene();
    }

    void MapFields(platform::json::Fields& fields) override;

    int currentEpisodeCode = 0;
    int lastEpisodeCode = 0;
    int finalEpisodeCode = 0;  // The limit that counts is GameOptionInfo::FinalEpisodeCode.
    std::vector<std::shared_ptr<EpisodeProgressInfo>> episodeProgressInfo;
    std::shared_ptr<EpisodeData> currentEpisodeData;

private:
    mutable InfoByCode dicEpisodeProgressInfo_;
};

}  // namespace lark
