/*
 * Lets the base strip handle each cell click, then reports the episode only when the argument is a
 * confirming CellClickParam.
 */
#include "lobby/episode/select/UICoverFlowView.h"

namespace lark {

void UICoverFlowView::OnCellClickEvent(rt::Object* sender, const std::any& argument) {
    UICollectionView::OnCellClickEvent(sender, argument);
    const auto* param = std::any_cast<CellClickParam>(&argument);
    if (param && param->IsConfirmation && onSwitchEpisode) {
        onSwitchEpisode(param->episodeID, param->episodeSubID, true);
    }
}

}  // namespace lark
