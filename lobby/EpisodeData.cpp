#include "lobby/EpisodeData.h"

#include "data/Saturate.h"
#include "runtime/core/Log.h"

namespace lark {

void EpisodeData::UpdateProgressData(const std::vector<int>& selectedSlotItems) {
    if (selectedDecorations.size() < selectedSlotItems.size()) {
        rt::LogError("{0}, {1} episode count error", selectedDecorations.size(),
                     selectedSlotItems.size());
    }
    for (int slot = 0; slot < std::ssize(selectedSlotItems); ++slot) {
        UpdateProgressSlotData(slot, SaturatingAdd(selectedSlotItems[slot], -1));
    }
}

void EpisodeData::UpdateProgressSlotData(int nSlotIdx, int nSelectedIdx) {
    if (nSlotIdx >= 0 && nSlotIdx < std::ssize(selectedDecorations))
        selectedDecorations[nSlotIdx] = nSelectedIdx;
}

}  // namespace lark
