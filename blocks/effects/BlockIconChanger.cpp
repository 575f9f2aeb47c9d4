/*
 * Copies the picture a block shows at the moment of the call onto renderers supplied by an
 * effect's template. Later changes of the block do not reach the copy.
 */
#include "blocks/effects/BlockIconChanger.h"

#include "board/pieces/Block.h"
#include "runtime/render/SpriteRenderer.h"

namespace lark {
namespace {

void ShowPicture(const Block& block, const MixBlockChangeIcons::Icons& icons) {
    for (rt::SpriteRenderer* icon : icons) icon->sprite = block.GetIconSprite();
}

}  // namespace

void BlockIconChanger::SetIcon(const Block& block) {
    icon->sprite = block.GetIconSprite();
    icon->gameObject().localPosition = {0, 0, -0.1f};
    // Takes over the block's current sorting, so the copy is layered like the block.
    icon->SetSorting(block.GetCurrentLayer(), block.GetCurrentSortingOrder());
}

void MixBlockChangeIcons::SetIcons(const Block& block1, const Block& block2) {
    ShowPicture(block1, block1Icons);
    ShowPicture(block2, block2Icons);
}

void TntRocketMergeEffectBlockChangeIcon::SetRocketIcons(const Block& rocket) {
    ShowPicture(rocket, rocketSpritesRenderes);
}

}  // namespace lark
