#pragma once

#include <vector>

#include "runtime/render/Sprite.h"

namespace lark {

// Stand-in: an episode's number and the decoration chosen per slot, but no slots to look at, no
// prices and no cut-scenes yet.
struct EpisodeData {
    int episodeNo = 0;
    int episodeSubNo = 0;
    rt::Sprite ingameBG;
    std::vector<int> selectedDecorations;  // One per slot; negative while it is not bought.

    // Takes the stored choices, each a decoration's index + 1.
    void UpdateProgressData(const std::vector<int>& selectedSlotItems);
    void UpdateProgressSlotData(int nSlotIdx, int nSelectedIdx);
};

}  // namespace lark
