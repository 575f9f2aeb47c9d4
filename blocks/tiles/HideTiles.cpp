#include "blocks/tiles/HideTiles.h"

#include <algorithm>

#include "board/model/MapDataManager.h"
#include "board/model/TileFactory.h"
#include "board/model/TileSlot.h"
#include "board/result/ScoreController.h"

namespace lark {
namespace {

// 1 where the code has no digit.
int DigitAt(std::string_view code, std::size_t index) {
    const bool isDigit = index < code.size() && code[index] >= '1' && code[index] <= '9';
    return isDigit ? code[index] - '0' : 1;
}

}  // namespace

void TileHideCover::SetOriginalCode(std::string_view levelCode) {
    Tile::SetOriginalCode(levelCode);
    hp_ = DigitAt(levelCode, 2);
    SetIcon(code());
}

void TileHideCover::SetIcon(std::string_view iconName) {
    Tile::SetIcon(std::string(iconName) + std::to_string(hp_));
}

void TileHideCover::OnDamage(Block* /*block*/) {
    if (hp_ <= 0) return;
    if (--hp_ > 0) {
        SetIcon(code());
        return;
    }
    TileSlot& slot = *_connectedSlot;
    TileFactory::Instance()->ReturnTile(*this);
    slot.DisConnectedTileCover();
    ScoreController::Instance()->AddEachScore(GameDefine::TILE_HIDDEN_OBJECT_COVER_SCORE);
    DisConnectedSlot();
    if (TileHideGoal* hidden = slot.GetTileModeGoalTile()) hidden->CheckAllCoverBroken();
}

void TileHideGoal::OnAttchedTile(TileSlot& tile) {
    connectedAllSlots_.clear();
    for (int c = tile.col(); c < tile.col() + ColRange; ++c) {
        for (int r = tile.row(); r > tile.row() - RowRange; --r) {
            if (TileSlot* slot = MapDataManager::Instance()->getTileSlot(c, r)) {
                connectedAllSlots_.push_back(slot);
                slot->ConnectTileModeGoalTle(*this);
            }
        }
    }
}

void TileHideGoal::CheckAllCoverBroken() {
    if (std::ranges::none_of(connectedAllSlots_, &TileSlot::GetConnectedTileCover)) Collecting();
}

void TileHideSofa::SetOriginalCode(std::string_view code) {
    Tile::SetOriginalCode(code);
    ColRange = DigitAt(code, 5);
    RowRange = DigitAt(code, 6);
}

void TileHideSofa::OnAttchedTile(TileSlot& tile) {
    TileHideGoal::OnAttchedTile(tile);
    ReplacePos();
}

void TileHideSofa::ReplacePos() {
    const auto width = static_cast<float>(ColRange);
    const auto height = static_cast<float>(RowRange);
    gameObject().localScale = {width, height, 1};
    gameObject().localPosition = {(width - 1) / 2, (1 - height) / 2, 0};
}

}  // namespace lark
