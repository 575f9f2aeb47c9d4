/*
 * Reads and writes kind records and finds them by code. The first lookup builds an index from code
 * to list position, and later lookups rely on it, so the list must be complete by then.
 */
#include "data/tables/BlockSpec.h"

#include <algorithm>
#include <array>

#include "runtime/core/Error.h"

namespace lark {
namespace {

void MapPlacement(platform::json::Fields& fields, Placement& placement) {
    // In the order of the enum, since the position is the value: "Tile" at 3 is Placement::Tile. A
    // new placement needs its name at the same place.
    constexpr std::array kNames{"Nowhere", "Block", "BlockCover", "Tile", "TileCover"};
    std::string name = kNames.at(static_cast<std::size_t>(placement));
    fields("placement", name);
    if (!fields.IsReading()) return;
    const auto found = std::find(kNames.begin(), kNames.end(), name);
    placement =
        found == kNames.end() ? Placement::Nowhere : static_cast<Placement>(found - kNames.begin());
}

}  // namespace

void BlockSpec::MapFields(platform::json::Fields& fields) {
    JSON_FIELDS(fields, code, goal_code, default_layer_name, default_order_in_layer,
                AttackEnableHardItemList);
    // `template` is a C++ keyword, so the member needs another name than its key.
    fields("template", templateName);
    JSON_FIELDS(fields, blockAtlas, IsDropEnable, ISBringDownBlock, ISMatchingBlock,
                ISWindPressure1, CanBoomerangTarget, CanSwap, SplitTemplateWithProject,
                dicBreaakEffect);
    MapPlacement(fields, placement);
    JSON_FIELDS(fields, hasHitPoints);
}

const BlockSpec* BlockSpecDB::getBlockSpec(std::string_view code) const {
    if (!mBlockSpec_) init();
    const auto found = mBlockSpec_->find(code);
    return found == mBlockSpec_->end() ? nullptr : &blockSpecList.at(found->second);
}

void BlockSpecDB::init() const {
    Positions positions;
    for (const BlockSpec& kind : blockSpecList) {
        // The size before insertion is this kind's position in the list, which holds because a
        // duplicate throws.
        if (!positions.emplace(kind.code, positions.size()).second) {
            throw rt::Error("Two kind records have the code " + kind.code);
        }
    }
    // Set only when complete: after a throw the index is still unset, and the next lookup throws
    // again.
    mBlockSpec_ = std::move(positions);
}

}  // namespace lark
