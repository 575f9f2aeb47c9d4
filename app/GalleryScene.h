#pragma once

namespace lark {

// Stand-in for the game's scenes: the placeholder sprites on a board that answers the pointer.
void BuildGalleryScene();

}  // namespace lark
