/*
 * Reads the shipped episode packages and text tables from the assets directory and checks both
 * their content and how EpisodeData treats them. ShippedPackage turns a JSON file into an
 * AssetBundle, and EpisodeData::FromPackage either builds an episode from it or returns an error
 * text. From there some tests damage a copy of the package to see it refused, while others change
 * choices on the loaded episode and read back its indices and pictures. The lobby is not launched
 * for any of this.
 */
#include <set>

#include <nlohmann/json.hpp>

#include "data/GlobalFunctions.h"
#include "lobby/EpisodeData.h"
#include "platform/files/Files.h"
#include "services/AssetBundleDataManager.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A file that cannot be read fails the test but does not end it: parsing {} instead gives a
// package with no records and no sprites.
AssetBundle ShippedPackage(const std::string& name) {
    const auto bytes =
        platform::ReadFile(std::string(LARKSPIRE_ASSETS_DIR) + "/AssetBundleFiles/" + name + ".json");
    EXPECT_TRUE(bytes) << name;
    const auto json = nlohmann::json::parse(bytes ? *bytes : "{}");
    return {name, json.value("records", nlohmann::json::object()),
            json.value("sprites", std::vector<std::string>{})};
}

// Collects the first column of a language table. The header line has to match exactly; an
// unreadable file fails the test and gives an empty set.
std::set<std::string> TextKeys(int code) {
    std::set<std::string> keys;
    const auto bytes = platform::ReadFile(
        rt::Format("{0}/Language/{1}.csv", LARKSPIRE_ASSETS_DIR, code));
    EXPECT_TRUE(bytes) << code;
    if (!bytes) return keys;
    EXPECT_TRUE(bytes->starts_with("\"Key\",\"English\"\n"));
    // Each pass stands on a line break: at + 1 is the opening quote and at + 2 the first letter of
    // the key, which runs up to the next quote and comma. A line for EP10011_Title thus adds just
    // that name. The break that ends the file has nothing after it and stops the loop.
    for (std::size_t at = bytes->find('\n'); at != std::string::npos && at + 1 < bytes->size();
         at = bytes->find('\n', at + 1)) {
        const std::size_t end = bytes->find("\",", at + 2);
        if (end != std::string::npos) keys.insert(bytes->substr(at + 2, end - at - 2));
    }
    return keys;
}

class EpisodeDataTest : public RuntimeTest {};

TEST_F(EpisodeDataTest, TheShippedEpisodesHoldWhatTheScreenNeeds) {
    int totalCoins = 0;
    for (const auto& [name, code] : {std::pair{"episodedata001-1", 10011},
                                     std::pair{"episodedata001-2", 10012}}) {
        const AssetBundle package = ShippedPackage(name);
        const auto episode = EpisodeData::FromPackage(package);
        ASSERT_TRUE(episode) << episode.error();
        const EpisodeData& data = **episode;
        EXPECT_EQ(data.EpisodeCode(), code);
        const auto& slots = data.listDecorationSlots;
        EXPECT_GE(slots.size(), 6u);
        EXPECT_LE(slots.size(), 8u);
        const std::set<std::string> texts = TextKeys(code);
        EXPECT_TRUE(texts.contains(rt::Format("EP{0}_Title", code)));
        std::set<bool> sides;
        int demolitions = 0;
        int animated = 0;
        int price = 0;
        for (const CutsceneDataContainer* scene : {&data.cutscenePrologue, &data.cutsceneEpilogue}) {
            EXPECT_TRUE(scene->HasLines()) << name;
        }
        std::vector<const CutsceneDataContainer*> scenes{&data.cutscenePrologue,
                                                         &data.cutsceneEpilogue};
        for (const DecorationItemSlot& slot : slots) {
            scenes.push_back(&slot.cutscene);
            price += slot.price;
            demolitions += slot.IsDemolitionSlot();
            if (!slot.IsDemolitionSlot()) {
                EXPECT_GE(slot.itemList.size(), 2u) << slot.slotID;
                EXPECT_LE(slot.itemList.size(), 3u) << slot.slotID;
            } else {
                // The default picture is what a demolition slot shows until it is cleared.
                EXPECT_TRUE(slot.GetDefaultDecorationImage()) << slot.slotID;
            }
            animated += !slot.TryGetAnimationObj(0).empty();
            EXPECT_TRUE(slot.GetSlotTypeIcon()) << slot.slotID;
            for (int item = 0; item < std::ssize(slot.itemList); ++item) {
                EXPECT_TRUE(slot.GetSlotDecorationImage(item)) << slot.slotID;
                EXPECT_TRUE(slot.GetSlotDecorationIcon(item)) << slot.slotID;
            }
        }
        for (const CutsceneDataContainer* scene : scenes) {
            for (const CutsceneScript& line : scene->cutsceneScripts) {
                sides.insert(line.IsOnTheRight());
                EXPECT_TRUE(texts.contains(line.textKey)) << line.textKey;
            }
        }
        EXPECT_EQ(demolitions, 1) << name;
        EXPECT_EQ(animated, 1) << name;
        EXPECT_EQ(sides.size(), 2u) << "both speaker sides in " << name;
        EXPECT_TRUE(data.blutprintImg);
        totalCoins += price;
        if (code == 10011) {
            const DecorationItemSlot& first = slots.front();
            EXPECT_EQ(first.slotID, 1001101);
            EXPECT_LE(first.price, 50);
            EXPECT_TRUE(first.cutscene.HasLines());
        }
    }
    // About fifteen wins an episode at the clear coins of a first stage.
    EXPECT_GT(totalCoins, 2 * 400);
    EXPECT_LT(totalCoins, 2 * 800);
}

// The screen finds a slot by the last two digits of its id: any other numbering would read out of
// range or pick another slot's record. Such a package is refused, naming the id.
TEST_F(EpisodeDataTest, APackageWhoseSlotsAreNotNumberedInOrderIsRefused) {
    const AssetBundle shipped = ShippedPackage("episodedata001-1");
    // Keeps as many slots as there are ids and rewrites only their ids. The rest of each record
    // stays as shipped, so a refusal points to the numbering; the accepted pair further down shows
    // that two slots are enough.
    const auto withIds = [&](std::vector<int> ids) {
        AssetBundle package = shipped;
        auto& slots = package.records["episodedata001-1"]["listDecorationSlots"];
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(ids.size()), slots.end());
        for (std::size_t i = 0; i < ids.size(); ++i) slots[i]["slotID"] = ids[i];
        return EpisodeData::FromPackage(package);
    };
    // The slot number in the message is its place counted from one: the second slot must have an
    // id ending in 02, so 1001103 there is refused.
    const struct {
        std::vector<int> ids;
        const char* says;
    } kCases[] = {
        {{1001101, 1001103}, "slot 2 has the id 1001103"},        // A gap.
        {{1001100, 1001101}, "slot 1 has the id 1001100"},        // Ending in 00.
        {{1001101, 1001101}, "slot 2 has the id 1001101"},        // Repeated.
        {{1001102, 1001101}, "slot 1 has the id 1001102"},        // Out of order.
        {{1001101, 1001202}, "slot 2 has the id 1001202"},        // Another episode's.
    };
    for (const auto& bad : kCases) {
        const auto refused = withIds(bad.ids);
        ASSERT_FALSE(refused);
        EXPECT_THAT(refused.error(), HasSubstr(bad.says));
    }
    EXPECT_TRUE(withIds({1001101, 1001102}));

    // Index 3 is the fourth slot, hence 1001104 in the message.
    AssetBundle noItems = shipped;
    noItems.records["episodedata001-1"]["listDecorationSlots"][3]["itemList"] =
        nlohmann::json::array();
    EXPECT_THAT(EpisodeData::FromPackage(noItems).error(), HasSubstr("slot 1001104 has 0 items"));
    // Only the name changes; the records stay under episodedata001-1.
    AssetBundle renamed = shipped;
    renamed.name = "episodedata001-2";
    EXPECT_FALSE(EpisodeData::FromPackage(renamed));
}

// A stored choice counts items from one, and the index is one less: 2 gives 1. In the first list
// -1, 0 and -7 all mean nothing chosen, while 9, past the slot's last item, falls back to the
// first item. Slots without a stored value, here the last two, stay unchosen, and a short list is
// no error.
TEST_F(EpisodeDataTest, StoredChoicesAreTakenForWhatTheyCanMean) {
    auto episode = *EpisodeData::FromPackage(ShippedPackage("episodedata001-1"));
    const auto chosen = [&] {
        std::vector<int> items;
        for (const auto& slot : episode->listDecorationSlots)
            items.push_back(slot.GetCurrentSelectedItemIdx());
        return items;
    };
    // Slot 3 (the rug) has three items.
    episode->UpdateProgressData({2, -1, 0, -7, 9});
    EXPECT_THAT(chosen(), ElementsAre(1, -1, -1, -1, 0, -1, -1));
    EXPECT_THAT(TakeErrors(), ::testing::IsEmpty());
    // Eight values for seven slots log the count error, yet the first seven are still applied and
    // the eighth is dropped.
    episode->UpdateProgressData({1, 1, 1, 1, 1, 1, 1, 3});
    EXPECT_THAT(TakeErrors(), ElementsAre("7, 8 episode count error"));
    EXPECT_THAT(chosen(), ElementsAre(0, 0, 0, 0, 0, 0, 0));
}

// Without an argument the picture follows the current choice, with one it is that item's. The
// sprite names here are the slot id followed by the item counted from one, or by 0 for the default
// picture: item 2 of slot 1001101 gives 10011013_img.
TEST_F(EpisodeDataTest, PicturesFollowTheChoice) {
    auto episode = *EpisodeData::FromPackage(ShippedPackage("episodedata001-1"));
    DecorationItemSlot& sofa = episode->listDecorationSlots[0];
    DecorationItemSlot& crates = episode->listDecorationSlots[1];
    DecorationItemSlot& lamp = episode->listDecorationSlots[3];
    EXPECT_FALSE(sofa.GetSlotDecorationImage()) << "no default picture";
    EXPECT_EQ(crates.GetSlotDecorationImage().name, "10011020_img");
    crates.SelectDecorationItem(0);
    EXPECT_FALSE(crates.GetSlotDecorationImage()) << "cleared away";
    sofa.SelectDecorationItem(2);
    EXPECT_EQ(sofa.GetSlotDecorationImage().name, "10011013_img");
    EXPECT_FALSE(sofa.GetSlotDecorationImage(3));
    EXPECT_EQ(lamp.TryGetAnimationObj(1), "LampGlow");
    EXPECT_EQ(lamp.TryGetAnimationObj(-1), "");
    lamp.itemList[0].prefItem.clear();
    EXPECT_EQ(lamp.TryGetAnimationObj(1), "") << "the first item decides";

    EpisodeAtlas atlas{"a", {"1_img"}};
    EXPECT_FALSE(atlas.GetSprite("2_img")) << "a name the atlas lacks is no picture";
}

}  // namespace
}  // namespace lark::test
