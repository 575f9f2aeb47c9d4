#pragma once

#include <map>
#include <memory>
#include <vector>

#include "data/DataContainerBase.h"
#include "data/episode/EpisodeProgressInfo.h"
#include "runtime/core/Event.h"
#include "runtime/render/Sprite.h"

namespace lark {

struct EpisodeData;

// The player's progress in every episode, kept by the data manager in its own file.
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

    // Makes the episode the current one and gives it the stored choices. An episode without a
    // record gets one, and a record shorter than the slots is padded with unbought ones.
    void SetCurrentEpisodeData(std::shared_ptr<EpisodeData> episodeData);
    // Buys (a price above 0) or changes the choice in a slot of the current episode: the coins are
    // spent and the choice stored and saved with the request, which must reach the server. The
    // completion hears the result and the coins the server states.
    void SetCurrentEpisodeSlotItem(int slotIdx, int nIdx, int price,
                                   rt::Delegate<bool, int> completion = {});
    // The record of that code, or null.
    EpisodeProgressInfo* Find(int episodeCode) const;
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
    std::vector<std::string_view> RequiredMembers() const override;
    // Damaged: two records of one code, or none for the current episode.
    platform::Status Validate() const override;

    int currentEpisodeCode = 0;
    int lastEpisodeCode = 0;
    int finalEpisodeCode = 0;  // The limit that counts is GameOptionInfo::FinalEpisodeCode.
    std::vector<std::shared_ptr<EpisodeProgressInfo>> episodeProgressInfo;
    std::shared_ptr<EpisodeData> currentEpisodeData;

private:
    mutable InfoByCode dicEpisodeProgressInfo_;
};

}  // namespace lark
