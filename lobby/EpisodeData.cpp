/*
 * Turns an episode package into an EpisodeData and finds the pictures for its slots. FromPackage
 * reads the JSON record, has Check refuse a bad one, and only then builds the episode, with one
 * atlas shared by its slots. UpdateProgressData afterwards lays the player's stored choices over
 * the slots, and the picture getters combine choice and atlas. A slot's position in the list must
 * match its id, which Check enforces for a package.
 */
#include "lobby/EpisodeData.h"

#include <algorithm>

#include "data/GlobalFunctions.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"
#include "services/packages/AssetBundle.h"

namespace lark {
namespace {

// The record as the package stores it; pictures by name.
struct EpisodeRecord {
    int episodeNo = 0;
    int episodeSubNo = 0;
    std::vector<DecorationItemSlotInfo> listDecorationSlots;
    int tutorialCode = 0;
    std::string spriteMainBG;
    std::string blutprintImg;
    std::string ingameBG;
    CutsceneDataContainer cutscenePrologue;
    CutsceneDataContainer cutsceneEpilogue;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, episodeNo, episodeSubNo, listDecorationSlots, tutorialCode,
                    spriteMainBG, blutprintImg, ingameBG, cutscenePrologue, cutsceneEpilogue);
    }
};

constexpr int kMostItems = 9;  // The server's item code has one digit for the item.
// The id keeps two digits for the slot: for a 100th, SlotIndex would give 100 % 100 - 1 = -1.
constexpr int kMostSlots = 99;
constexpr int kMostPrice = 9'999'999;

// Stops at the first fault and names it. The number ranges are tested first, as the package name
// and the code are made from them.
platform::Status Check(const EpisodeRecord& record, const std::string& name) {
    using platform::Failure;
    if (record.episodeNo < 1 || record.episodeNo > 999 || record.episodeSubNo < 0 ||
        record.episodeSubNo > 9) {
        return Failure{rt::Format("episode {0}-{1} is no episode", record.episodeNo,
                                  record.episodeSubNo)};
    }
    // A record placed in the package of another episode is refused here.
    if (GlobalFunctions::GetEpisodeAssetFileName(record.episodeNo, record.episodeSubNo) != name) {
        return Failure{rt::Format("it holds episode {0}-{1}", record.episodeNo,
                                  record.episodeSubNo)};
    }
    const auto& slots = record.listDecorationSlots;
    if (slots.empty() || std::ssize(slots) > kMostSlots)
        return Failure{rt::Format("it has {0} slots", slots.size())};
    const int code = GlobalFunctions::GetEpisodeCode(record.episodeNo, record.episodeSubNo);
    for (int i = 0; i < std::ssize(slots); ++i) {
        const DecorationItemSlotInfo& slot = slots[i];
        // The screen finds a slot by the last two digits of its id.
        if (slot.slotID != code * 100 + i + 1) {
            return Failure{rt::Format("slot {0} has the id {1}, not {2}", i + 1, slot.slotID,
                                      code * 100 + i + 1)};
        }
        if (slot.itemList.empty() || std::ssize(slot.itemList) > kMostItems)
            return Failure{rt::Format("slot {0} has {1} items", slot.slotID, slot.itemList.size())};
        if (slot.price < 0 || slot.price > kMostPrice)
            return Failure{rt::Format("slot {0} costs {1}", slot.slotID, slot.price)};
    }
    return platform::kOk;
}

}  // namespace

bool EpisodeAtlas::Has(const std::string& sprite) const {
    return std::ranges::find(sprites, sprite) != sprites.end();
}

rt::Sprite EpisodeAtlas::GetSprite(const std::string& sprite) const {
    return Has(sprite) ? rt::Sprite{name, sprite} : rt::Sprite{};
}

rt::Sprite DecorationItemSlot::GetSlotDecorationImage() const {
    if (!IsPurchased()) return GetDefaultDecorationImage();
    if (IsDemolitionSlot()) return {};
    return GetSlotDecorationImage(CurrnetSelectedItemIdx);
}

rt::Sprite DecorationItemSlot::GetDefaultDecorationImage() const {
    if (!hasDefaultImage || !episodeAtlas) return {};
    // Item digit 0 stands for the default picture: slot 1201 asks for the picture of 12010.
    return episodeAtlas->GetSprite(GlobalFunctions::GetSlotImageName(slotID * 10));
}

rt::Sprite DecorationItemSlot::GetSlotDecorationImage(int idx) const {
    // kNotBought is -1 and so ends here too, as an empty sprite.
    if (idx < 0 || idx >= std::ssize(itemList) || !episodeAtlas) return {};
    return episodeAtlas->GetSprite(GlobalFunctions::GetSlotImageName(itemList[idx].itemID));
}

rt::Sprite DecorationItemSlot::GetSlotDecorationIcon(int idx) const {
    if (idx < 0 || idx >= std::ssize(itemList) || !episodeAtlas) return {};
    return episodeAtlas->GetSprite(GlobalFunctions::GetSlotImageIconName(itemList[idx].itemID));
}

rt::Sprite DecorationItemSlot::GetSlotTypeIcon() const {
    if (!slotAtlas) return {};
    return slotAtlas->GetSprite(GlobalFunctions::GetSlotTypeImageName(slotCategory));
}

std::string DecorationItemSlot::TryGetAnimationObj(int nIdx) const {
    if (itemList.empty() || itemList.front().prefItem.empty() || nIdx < 0) return {};
    if (nIdx >= std::ssize(itemList)) return {};
    // Still empty when this item names no template although the first one does.
    return itemList[nIdx].prefItem;
}

int EpisodeData::EpisodeCode() const {
    return GlobalFunctions::GetEpisodeCode(episodeNo, episodeSubNo);
}

DecorationItemSlot* EpisodeData::Slot(int slotIdx) {
    if (slotIdx < 0 || slotIdx >= std::ssize(listDecorationSlots)) return nullptr;
    // Points into the vector: a later Add may move the slots and leave the pointer dangling.
    return &listDecorationSlots[slotIdx];
}

const DecorationItemSlot* EpisodeData::Slot(int slotIdx) const {
    // The cast only reaches the other overload, which writes nothing; the result is const again.
    return const_cast<EpisodeData*>(this)->Slot(slotIdx);
}

void EpisodeData::UpdateProgressData(const std::vector<int>& selectedSlotItems) {
    const std::size_t slots = listDecorationSlots.size();
    if (slots < selectedSlotItems.size())
        rt::LogError("{0}, {1} episode count error", slots, selectedSlotItems.size());
    // Every slot is written, so no earlier choice survives. With three slots and the list {2, 0},
    // slot 0 gets index 1 and slots 1 and 2 get -1.
    for (std::size_t slot = 0; slot < slots; ++slot) {
        const int stored = slot < selectedSlotItems.size() ? selectedSlotItems[slot] : -1;
        UpdateProgressSlotData(static_cast<int>(slot), stored >= 1 ? stored - 1 : -1);
    }
}

void EpisodeData::UpdateProgressSlotData(int nSlotIdx, int nSelectedIdx) {
    DecorationItemSlot* slot = Slot(nSlotIdx);
    if (!slot) return;
    // Any negative index is stored as kNotBought, the one value for an unbought slot.
    if (nSelectedIdx < 0) return slot->SelectDecorationItem(DecorationItemSlot::kNotBought);
    // A choice the package no longer has: its first item, for the slot was bought.
    if (nSelectedIdx >= std::ssize(slot->itemList)) nSelectedIdx = 0;
    slot->SelectDecorationItem(nSelectedIdx);
}

platform::Result<std::shared_ptr<EpisodeData>> EpisodeData::FromPackage(
    const AssetBundle& package) {
    const nlohmann::json* found = package.Record(package.name);
    if (!found) return platform::Failure{rt::Format("it holds no record {0}", package.name)};
    EpisodeRecord record;
    // ReadInto is given text, so the parsed record is written out and read again into the struct.
    if (const auto read = platform::json::ReadInto(found->dump(), record); !read)
        return platform::Failure{read.error()};
    if (const auto checked = Check(record, package.name); !checked)
        return platform::Failure{checked.error()};

    // The slots hold it through shared pointers, so a slot copied out of the episode keeps its
    // pictures.
    const auto atlas = std::make_shared<EpisodeAtlas>(EpisodeAtlas{package.name, package.sprites});
    auto episode = std::make_shared<EpisodeData>();
    episode->episodeNo = record.episodeNo;
    episode->episodeSubNo = record.episodeSubNo;
    episode->tutorialCode = record.tutorialCode;
    episode->spriteMainBG = atlas->GetSprite(record.spriteMainBG);
    episode->blutprintImg = atlas->GetSprite(record.blutprintImg);
    episode->ingameBG = atlas->GetSprite(record.ingameBG);
    episode->cutscenePrologue = std::move(record.cutscenePrologue);
    episode->cutsceneEpilogue = std::move(record.cutsceneEpilogue);
    for (DecorationItemSlotInfo& info : record.listDecorationSlots) {
        // Both names lead to the same atlas here; they must be set before info is moved from.
        info.slotAtlas = atlas;
        info.episodeAtlas = atlas;
        DecorationItemSlot slot;
        // Only the description is moved in; the choice stays kNotBought until UpdateProgressData
        // runs.
        static_cast<DecorationItemSlotInfo&>(slot) = std::move(info);
        episode->Add(std::move(slot));
    }
    return episode;
}

}  // namespace lark
