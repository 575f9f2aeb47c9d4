#pragma once

#include "runtime/art/Picture.h"
#include "runtime/render/Sprite.h"

namespace rt::art {

// The game's look until it has art. Only the sprite's name counts, whatever its atlas: see the
// lists in PieceArt.h, ObstacleArt.h, SymbolArt.h and ItemArt.h. Any other name is a grey box with
// the name on it, and a warning the first time.
Picture PlaceholderFor(const Sprite& sprite);

}  // namespace rt::art
