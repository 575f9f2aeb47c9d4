#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/episode/CutsceneData.h"
#include "platform/Result.h"
#include "platform/json/Json.h"
#include "runtime/core/Math.h"
#include "runtime/render/Sprite.h"

namespace lark {

struct AssetBundle;

// The pictures an episode package brings, by name. A name it does not hold is no picture.
struct EpisodeAtlas {
    std::string name;
    std::vector<std::string> sprites;

    bool Has(const std::string& sprite) const;
    rt::Sprite GetSprite(const std::string& sprite) const;
};

// A place on the episode screen, in canvas units from its middle.
struct EpisodePosition {
    float x = 0, y = 0, z = 0;

    rt::Vec3 ToVec3() const { return {x, y, z}; }
    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, x, y, z); }
};

struct DecorationItem {
    int itemID = 0;
};

// One of a slot's alternatives. `prefItem` names an animated decoration shown while the item is
// chosen; empty for none.
struct DecorationItemDetail : DecorationItem {
    std::string spriteName;
    std::string prefItem;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, itemID, spriteName, prefItem);
    }
};

// A decoration slot as the package describes it.
struct DecorationItemSlotInfo {
    static constexpr std::uint8_t kDemolition = 1;

    int slotID = 0;  // The episode's code, then the slot's number from 01.
    std::string itemName;
    std::uint8_t slotCategory = 0;
    std::uint8_t slotType = 0;
    EpisodePosition iconPos;
    int price = 0;
    int layerPriority = 0;
    int priority_1 = 0;  // The group.
    int priority_2 = 0;  // The order in the group; 0 is its head.
    bool hasDefaultImage = false;
    std::vector<DecorationItemDetail> itemList;
    CutsceneDataContainer cutscene;
    std::shared_ptr<const EpisodeAtlas> slotAtlas;
    std::shared_ptr<const EpisodeAtlas> episodeAtlas;

    int SlotIndex() const { return slotID % 100 - 1; }

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, slotID, itemName, slotCategory, slotType, iconPos, price,
                    layerPriority, priority_1, priority_2, hasDefaultImage, itemList, cutscene);
    }
};

// A slot and the player's choice in it.
class DecorationItemSlot : public DecorationItemSlotInfo {
public:
    static constexpr int kNotBought = -1;

    int GetCurrentSelectedItemIdx() const { return CurrnetSelectedItemIdx; }
    void SelectDecorationItem(int nIdx) { CurrnetSelectedItemIdx = nIdx; }
    bool IsPurchased() const { return CurrnetSelectedItemIdx >= 0; }
    bool IsDemolitionSlot() const { return slotCategory == kDemolition; }

    // What the slot shows now: its default picture until bought; nothing once a demolition slot
    // is bought; else the chosen item's picture.
    rt::Sprite GetSlotDecorationImage() const;
    rt::Sprite GetDefaultDecorationImage() const;
    rt::Sprite GetSlotDecorationImage(int idx) const;
    rt::Sprite GetSlotDecorationIcon(int idx) const;
    rt::Sprite GetSlotTypeIcon() const;
    // The animated decoration's template name, or empty. Whether a slot has any is decided by its
    // first item.
    std::string TryGetAnimationObj(int nIdx) const;
    bool ValidateData() const { return true; }

private:
    int CurrnetSelectedItemIdx = kNotBought;
};

// An episode: its pictures, cut-scenes and decoration slots, from its package.
struct EpisodeData {
    int episodeNo = 0;
    int episodeSubNo = 0;
    std::vector<DecorationItemSlot> listDecorationSlots;  // Slot i has slot index i.
    int tutorialCode = 0;
    rt::Sprite spriteMainBG;
    rt::Sprite blutprintImg;
    rt::Sprite ingameBG;
    CutsceneDataContainer cutscenePrologue;
    CutsceneDataContainer cutsceneEpilogue;

    int EpisodeCode() const;
    void Add(DecorationItemSlot item) { listDecorationSlots.push_back(std::move(item)); }

    // The stored choices, one per slot: the chosen item's index + 1, or -1. A list longer than the
    // slots is an error line and its surplus is left alone; a shorter one leaves the rest unbought.
    // A value that names no choice (0, below -1) is unbought, one past the items the first item.
    void UpdateProgressData(const std::vector<int>& selectedSlotItems);
    void UpdateProgressSlotData(int nSlotIdx, int nSelectedIdx);

    // The slot of that index, or null.
    DecorationItemSlot* Slot(int slotIdx);
    const DecorationItemSlot* Slot(int slotIdx) const;

    // The record named like the package, checked: the episode's code, and slots numbered from
    // code x 100 + 1 without gaps, each with at least one item. A failure names what is wrong.
    static platform::Result<std::shared_ptr<EpisodeData>> FromPackage(const AssetBundle& package);
};

}  // namespace lark
