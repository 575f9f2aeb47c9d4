#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace lark {

// Where a level may put a kind.
enum class Placement { Nowhere, Block, BlockCover, Tile, TileCover };

// The kind record: what all blocks or tiles of one kind have in common.
struct BlockSpec {
    std::string code;
    std::string goal_code;  // The goal a collected piece counts for; may be empty.
    std::string default_layer_name;
    int default_order_in_layer = 0;
    std::vector<int> AttackEnableHardItemList{0, 0, 0, 0};  // The items that may hit this kind.
    std::string templateName;  // The pooled template; stored as "template".
    std::string blockAtlas;    // The name of the sprite atlas.
    bool IsDropEnable = false;
    bool ISBringDownBlock = false;
    bool ISMatchingBlock = true;
    bool ISWindPressure1 = false;  // Takes damage from the wind of a nearby special block.
    bool CanBoomerangTarget = true;
    bool CanSwap = true;
    bool SplitTemplateWithProject = true;
    std::map<std::string, std::string> dicBreaakEffect;  // Effect template names.

    // What level records are checked against.
    Placement placement = Placement::Nowhere;  // Stored by name.
    bool hasHitPoints = false;

    void MapFields(platform::json::Fields& fields);
};

// The kind records of all blocks and tiles.
class BlockSpecDB {
public:
    // Not to be changed after the first lookup.
    std::vector<BlockSpec> blockSpecList;

    // Null for an unknown code. The first call throws when the list holds a code twice.
    const BlockSpec* getBlockSpec(std::string_view code) const;

    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, blockSpecList); }

private:
    using Positions = std::map<std::string, std::size_t, std::less<>>;

    void init() const;

    mutable std::optional<Positions> mBlockSpec_;
};

}  // namespace lark
