#pragma once

#include <set>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"

namespace lark {

class TileSlot;

// Tells each block of a cluster of one code (by the six-cell neighbourhood) which special its
// size would earn: 5 and 6 a rocket, 7 to 9 a TNT, more a UFO of its colour; then marks special
// blocks that touch other specials. Nothing calls it yet.
class BlockPreviewIconController final : public Singleton<BlockPreviewIconController> {
public:
    void Check();
    void CheckSpecialBlockPreview();
    void CheckSpecialBlockAdjacency();

    // The preview code for a cluster of `size` whose first slot has `code`; "0" for none.
    static std::string PreviewCode(std::size_t size, const std::string& code);

private:
    void checkTheSlot(TileSlot& slot);
    void ChangeToPreviewBlock(const std::string& code);

    std::set<const TileSlot*> _checkedSlots;
    std::vector<TileSlot*> _clusteringSlots;
    std::vector<TileSlot*> _checkedSpecialBlocks;
};

}  // namespace lark
