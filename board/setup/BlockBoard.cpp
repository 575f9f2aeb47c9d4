/*
 * Moves the board between fixed x positions; the level's start and end both go through SlideTo.
 */
#include "board/setup/BlockBoard.h"

#include "board/model/TileSlot.h"
#include "runtime/tween/Tween.h"

namespace lark {
namespace {
constexpr float kSlideSeconds = 0.5f;
}

void BlockBoard::Awake() {
    instance_ = this;
    // Only x is parked; y stays as it was and z becomes 0.
    gameObject().SetPosition({kParkedX, gameObject().position().y, 0});
}

void BlockBoard::MoveOnLevelStart(std::function<void()> onMoveComplete) {
    SlideTo(kPlayX, std::move(onMoveComplete));
}

void BlockBoard::MoveOnLevelEnd(std::function<void()> onMoveComplete) {
    SlideTo(kGoneX, std::move(onMoveComplete));
}

void BlockBoard::SlideTo(float x, std::function<void()> onMoveComplete) {
    const rt::Tween slide = rt::tween::MoveX(gameObject(), x, kSlideSeconds);
    // An empty function is not attached, so callers may leave the callback out.
    if (onMoveComplete) slide.OnComplete(std::move(onMoveComplete));
}

void BlockBoard::addTile(TileSlot& tile) {
    tile.gameObject().SetParent(&gameObject());
}

}  // namespace lark
