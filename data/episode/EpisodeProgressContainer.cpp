#include "data/episode/EpisodeProgressContainer.h"

#include <algorithm>

#include "data/DefineValues.h"
#include "data/GlobalFunctions.h"
#include "data/Saturate.h"
#include "data/config/GameOptionInfo.h"
#include "lobby/EpisodeData.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/core/Error.h"

namespace lark {

EpisodeProgressContainer::EpisodeProgressContainer()
    : DataContainerBase(DefineValues::EpisodeProgressCompression,
                        DefineValues::DEF_EpisodeProgressCacheFileName) {}

const EpisodeProgressContainer::InfoByCode& EpisodeProgressContainer::dicEpisodeProgressInfo()
    const {
    if (dicEpisodeProgressInfo_.empty()) {
        InfoByCode byCode;
        for (const auto& info : episodeProgressInfo) {
            if (!byCode.emplace(info->episodeCode, info).second) {
                throw rt::Error(
                    rt::Format("Episode {0} has two progress records", info->episodeCode));
            }
        }
        dicEpisodeProgressInfo_ = std::move(byCode);
    }
    return dicEpisodeProgressInfo_;
}

EpisodeProgressInfo& EpisodeProgressContainer::CurrentEpisodeProgressInfo() const {
    const InfoByCode& byCode = dicEpisodeProgressInfo();
    const auto found = byCode.find(currentEpisodeCode);
    if (found == byCode.end())
        throw rt::Error(rt::Format("Episode {0} has no progress record", currentEpisodeCode));
    return *found->second;
}

int EpisodeProgressContainer::GetCurrentEpisodeIndex() const {
    const auto found = std::ranges::find(episodeProgressInfo, currentEpisodeCode,
                                         &EpisodeProgressInfo::episodeCode);
    const int index = found == episodeProgressInfo.end()
                          ? -1
                          : static_cast<int>(found - episodeProgressInfo.begin());
    myLog().Log("current episode idx is : {0}", index);
    return index;
}

int EpisodeProgressContainer::GetNextEpisodeCode(int targetCode) const {
    const int nextSubEpisode = SaturatingAdd(targetCode, 1);
    const int nextEpisode = SaturatingAdd(targetCode, 10) / 10 * 10 + 1;
    for (const int code : {nextSubEpisode, nextEpisode}) {
        if (dicEpisodeProgressInfo().contains(code)) return code;
    }
    return -1;
}

bool EpisodeProgressContainer::MoveToNextEpisode() {
    if (currentEpisodeCode >= GameOptionInfo::FinalEpisodeCode) {
        // "This is the last playable episode; cannot go further."
        myLog().LogError("진행 할 수 있는 마지막 에피소드입니다. 더이상 진행 못함 : {0}",
                         currentEpisodeCode);
        return false;
    }
    const int next = GetNextEpisodeCode(currentEpisodeCode);
    if (next < 0) {
        myLog().LogError("다음 에피소드가 없다.");  // "There is no next episode."
        return false;
    }
    currentEpisodeCode = std::min(GameOptionInfo::FinalEpisodeCode, next);
    lastEpisodeCode = next;
    // "The episode state must be sent to the server."
    myLog().LogError("에피소드 상태 서버에 전송해야 한다 ");
    return true;
}

void EpisodeProgressContainer::SyncEpisodeProgressData(
    const EpisodeProgressContainer& newEpisodeData) {
    const auto& theirs = newEpisodeData.episodeProgressInfo;
    const std::size_t ownCount = episodeProgressInfo.size();
    if (ownCount >= theirs.size()) return;
    for (std::size_t i = 0; i < ownCount; ++i) {
        const int newCode = theirs[i]->episodeCode;
        const int ownCode = episodeProgressInfo[i]->episodeCode;
        // "The codes do not match."
        if (newCode != ownCode) myLog().LogError("코드가 맞지 않는다. {0}/{1}", newCode, ownCode);
    }
    episodeProgressInfo.insert(episodeProgressInfo.end(), theirs.begin() + ownCount, theirs.end());
    dicEpisodeProgressInfo_.clear();
}

void EpisodeProgressContainer::SetCurrentEpisodeData(std::shared_ptr<EpisodeData> episodeData) {
    currentEpisodeData = std::move(episodeData);
    currentEpisodeCode = GlobalFunctions::GetEpisodeCode(currentEpisodeData->episodeNo,
                                                         currentEpisodeData->episodeSubNo);
    if (currentEpisodeNo() <= 0) myLog().LogError("Episode no error : {0}", currentEpisodeCode);
    currentEpisodeData->UpdateProgressData(CurrentEpisodeProgressInfo().selectedSlotItems);
}

void EpisodeProgressContainer::SetCurrentEpisodeSlotItem(int slotIdx, int nIdx, int price) {
    const auto onReply = [this, slotIdx, nIdx](bool success, int /*remainCoin*/) {
        if (!success) return;
        CurrentEpisodeProgressInfo().UpdateSlotItem(slotIdx, nIdx);
        if (currentEpisodeData) currentEpisodeData->UpdateProgressSlotData(slotIdx, nIdx);
    };
    NetworkMessageFunctions::Net_SelectEpisodeSlot(currentEpisodeNo(), currentEpisodeSubNo(),
                                                   slotIdx, nIdx, price, {this, onReply});
}

rt::Sprite EpisodeProgressContainer::GetIngameBG() const {
    return currentEpisodeData ? currentEpisodeData->ingameBG : rt::Sprite{};
}

void EpisodeProgressContainer::MapFields(platform::json::Fields& fields) {
    JSON_FIELDS(fields, currentEpisodeCode, lastEpisodeCode, finalEpisodeCode, episodeProgressInfo);
    if (fields.IsReading()) dicEpisodeProgressInfo_.clear();
}

}  // namespace lark
