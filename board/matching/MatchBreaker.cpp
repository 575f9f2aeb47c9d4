#include "board/matching/MatchBreaker.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/matching/MatchFinder.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/Block.h"
#include "board/pieces/BlockFactory.h"

namespace lark {
namespace {

// A slot has four neighbours, so one of five colours always fits.
constexpr std::array<std::string_view, 5> kFallbackColours{"b1", "b2", "b3", "b4", "b5"};
// Each change ends the match through its own slot; a line of five needs two at most.
constexpr int kMostChanges = 8;

bool MayChange(const TileSlot* slot) {
    const Block* block = TileSlot::GetBlockFromTile(slot);
    return block && block->currentState == BLOCK_STATE::IDLE && !block->GetBlockCover() &&
           !block->WasBooTargeted() && MapDataManager::IsGeneralBlockCode(block->code());
}

// The level's own colours first, so that a stranger shows only when none of them fits.
std::vector<std::string> Colours() {
    std::vector<std::string> colours;
    const auto add = [&colours](std::string_view code) {
        if (std::ranges::find(colours, code) == colours.end()) colours.emplace_back(code);
    };
    for (const BlockCodeAndCount& rate : MapDataManager::Instance()->allDropBlockCodeAndCount) {
        if (rate.percentage > 0 && MapDataManager::IsGeneralBlockCode(rate.code)) add(rate.code);
    }
    for (std::string_view colour : kFallbackColours) add(colour);
    return colours;
}

void Recolour(TileSlot& slot, const std::vector<std::string>& colours) {
    const Block& old = *slot.getBlock();
    const std::string was = old.code();
    const bool splash = old.HasSplashPower;
    for (const std::string& colour : colours) {
        if (colour == was) continue;
        Block& block = BlockFactory::Instance()->GetBlock(colour);
        block.HasSplashPower = splash;
        slot.ChangeBlock(block);
        if (!MatchFinder::FindCascadeMatch(slot).IsMatch()) return;
    }
}

}  // namespace

bool MatchBreaker::Break(TileSlot& landed, const SpecialBlockMakeData& match) {
    const std::vector<std::string> colours = Colours();
    // A changed block may leave the rest of a longer line standing, so look again each time.
    SpecialBlockMakeData standing = match;
    for (int change = 0; standing.IsMatch(); ++change) {
        if (change == kMostChanges) return false;
        TileSlot* slot = MayChange(&landed) ? &landed : nullptr;
        for (TileSlot* other : standing.matchingSlots) {
            if (!slot && MayChange(other)) slot = other;
        }
        if (!slot) return false;
        Recolour(*slot, colours);
        standing = MatchFinder::FindCascadeMatch(landed);
    }
    return true;
}

}  // namespace lark
