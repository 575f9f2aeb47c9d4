#pragma once

#include <functional>

#include "runtime/ui/coverflow/UICollectionView.h"

namespace lark {

// What an episode cell says of a click: a plain selection, or Enter on the focused cell.
struct CellClickParam {
    bool IsConfirmation = false;
    int episodeID = 0;
    int episodeSubID = 0;
};

// The picker's strip: a confirming click hands its episode on, whatever the strip did with it.
class UICoverFlowView final : public rt::CoverFlow::UICollectionView {
public:
    std::function<void(int episodeID, int episodeSubID, bool isUserSelected)> onSwitchEpisode;

    void OnCellClickEvent(rt::Object* sender, const std::any& argument) override;
};

}  // namespace lark
