/*
 * Keeps one record per episode, moves the player from episode to episode and stores the choices
 * made in decoration slots. The list episodeProgressInfo is the data that is saved; a map by code
 * is built from it on demand and shares its records, so code that changes the list's entries
 * clears the map. SetCurrentEpisodeData ties the loaded episode to its record, and slot purchases
 * then go through a network request whose commit changes the coins and the record together.
 */
#include "data/episode/EpisodeProgressContainer.h"

#include <algorithm>
#include <set>

#include "data/DataManager.h"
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
    // An empty map means not built yet. Whoever adds or replaces records in the list has to clear
    // it, or lookups by code would miss the new ones.
    if (dicEpisodeProgressInfo_.empty()) {
        // Filled apart and moved in when complete, so a throw on a repeated code leaves no
        // half-built map behind for the next call.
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

// The result is a position in the list, not an episode number.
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
    // Adding 10 and cutting the last digit gives the next episode's first part: 10012 becomes
    // 10022, then 10020, then 10021. The candidates are tried in order, so 10013 wins over 10021
    // when both have records.
    const int nextEpisode = SaturatingAdd(targetCode, 10) / 10 * 10 + 1;
    for (const int code : {nextSubEpisode, nextEpisode}) {
        if (dicEpisodeProgressInfo().contains(code)) return code;
    }
    return -1;
}

bool EpisodeProgressContainer::MoveToNextEpisode() {
    // The limit is 0 until the server's options are applied, and until then no episode with a code
    // of 0 or more can be left.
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
    // Only the codes change here; currentEpisodeData stays the old episode's until
    // SetCurrentEpisodeData is called.
    currentEpisodeCode = std::min(GameOptionInfo::FinalEpisodeCode, next);
    lastEpisodeCode = next;
    // "The episode state must be sent to the server": the clear's request carries it.
    myLog().Log("에피소드 상태 서버에 전송해야 한다 ");
    return true;
}

void EpisodeProgressContainer::SyncEpisodeProgressData(
    const EpisodeProgressContainer& newEpisodeData) {
    const auto& theirs = newEpisodeData.episodeProgressInfo;
    const std::size_t ownCount = episodeProgressInfo.size();
    if (ownCount >= theirs.size()) return;
    // The lists are matched by position. A differing code is only logged; this list's own records
    // stay, even where the other list has newer choices.
    for (std::size_t i = 0; i < ownCount; ++i) {
        const int newCode = theirs[i]->episodeCode;
        const int ownCode = episodeProgressInfo[i]->episodeCode;
        // "The codes do not match."
        if (newCode != ownCode) myLog().LogError("코드가 맞지 않는다. {0}/{1}", newCode, ownCode);
    }
    // With 3 records here and 5 there, the entries at positions 3 and 4 are appended. Pointers are
    // copied, so both containers share those records afterwards.
    episodeProgressInfo.insert(episodeProgressInfo.end(), theirs.begin() + ownCount, theirs.end());
    dicEpisodeProgressInfo_.clear();
}

// The episode must not be null, since its numbers are read at once. The current code is set before
// the record is looked up by it.
void EpisodeProgressContainer::SetCurrentEpisodeData(std::shared_ptr<EpisodeData> episodeData) {
    currentEpisodeData = std::move(episodeData);
    currentEpisodeCode = GlobalFunctions::GetEpisodeCode(currentEpisodeData->episodeNo,
                                                         currentEpisodeData->episodeSubNo);
    if (currentEpisodeNo() <= 0) myLog().LogError("Episode no error : {0}", currentEpisodeCode);
    const int slots = static_cast<int>(currentEpisodeData->listDecorationSlots.size());
    EpisodeProgressInfo* info = Find(currentEpisodeCode);
    if (!info) {
        auto made = std::make_shared<EpisodeProgressInfo>(slots);
        made->episodeCode = currentEpisodeCode;
        // The pointer stays good after the move, because the list's shared pointer then owns the
        // same record.
        info = made.get();
        episodeProgressInfo.push_back(std::move(made));
        dicEpisodeProgressInfo_.clear();
    } else if (std::ssize(info->selectedSlotItems) < slots) {
        // Only ever grown: choices already stored keep their places, and a record with more
        // entries than the episode has slots is not cut.
        info->selectedSlotItems.resize(slots, EpisodeProgressInfo::kNoChoice);
    }
    currentEpisodeData->UpdateProgressData(info->selectedSlotItems);
}

// Searches the list rather than the map, so it neither builds the map nor throws on repeated
// codes.
EpisodeProgressInfo* EpisodeProgressContainer::Find(int episodeCode) const {
    const auto found = std::ranges::find(episodeProgressInfo, episodeCode,
                                         &EpisodeProgressInfo::episodeCode);
    return found == episodeProgressInfo.end() ? nullptr : found->get();
}

void EpisodeProgressContainer::SetCurrentEpisodeSlotItem(int slotIdx, int nIdx, int price,
                                                         rt::Delegate<bool, int> completion) {
    // The code is copied because the player may be in another episode by the time the change is
    // applied.
    const int code = currentEpisodeCode;
    const auto apply = [code, slotIdx, nIdx, price] {
        // Read anew: a login may have replaced the containers since the request was made.
        EpisodeProgressContainer& progress = DataManager::EpisodeProgress();
        EpisodeProgressInfo* info = progress.Find(code);
        // Checked before any coin is spent, so a missing record or a slot outside the list costs
        // nothing and changes nothing.
        if (!info || slotIdx < 0 || slotIdx >= std::ssize(info->selectedSlotItems)) return;
        if (price > 0) DataManager::MyInfo().SpendCoin(price);
        // The record stores the index plus 1: choosing item 0 stores 1. The episode data below is
        // given the plain index.
        info->UpdateSlotItem(slotIdx, nIdx);
        // The loaded episode is touched only while it is still the one the request was made for;
        // the record is updated either way.
        if (progress.currentEpisodeData && progress.currentEpisodeCode == code)
            progress.currentEpisodeData->UpdateProgressSlotData(slotIdx, nIdx);
        // Both in the request's commit: the coins and the choice.
        DataManager::UserInfo().SaveDataToTextFile();
        progress.SaveDataToTextFile();
    };
    NetworkMessageFunctions::Net_SelectEpisodeSlot(currentEpisodeNo(), currentEpisodeSubNo(),
                                                   slotIdx, nIdx, price, std::move(completion),
                                                   apply);
}

rt::Sprite EpisodeProgressContainer::GetIngameBG() const {
    return currentEpisodeData ? currentEpisodeData->ingameBG : rt::Sprite{};
}

void EpisodeProgressContainer::MapFields(platform::json::Fields& fields) {
    JSON_FIELDS(fields, currentEpisodeCode, lastEpisodeCode, finalEpisodeCode, episodeProgressInfo);
    // The records were just replaced, and a map built earlier would still hold the old ones.
    if (fields.IsReading()) dicEpisodeProgressInfo_.clear();
}

std::vector<std::string_view> EpisodeProgressContainer::RequiredMembers() const {
    return {"/currentEpisodeCode", "/episodeProgressInfo"};
}

platform::Status EpisodeProgressContainer::Validate() const {
    std::set<int> codes;
    for (const auto& info : episodeProgressInfo) {
        // Has to come first, as the code is read through the pointer next.
        if (!info) return platform::Failure{"an episode record is empty"};
        if (!codes.insert(info->episodeCode).second)
            return platform::Failure{rt::Format("episode {0} has two records", info->episodeCode)};
    }
    // Together with the check for repeats, this refuses data on which CurrentEpisodeProgressInfo
    // would throw.
    if (!codes.contains(currentEpisodeCode))
        return platform::Failure{
            rt::Format("the current episode {0} has no record", currentEpisodeCode)};
    return platform::kOk;
}

}  // namespace lark
