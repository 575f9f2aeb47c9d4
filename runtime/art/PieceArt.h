#pragma once

#include <optional>
#include <string_view>

#include "runtime/art/Picture.h"

namespace rt::art {

// The pieces that the player swaps:
//
//   b1 to b7                       each a colour and a shape of its own
//   R0_, R1_, T_, B_ + colour      column rocket, row rocket, TNT, boomerang; grey without a colour
//   Rocket_, TNT_, UFO_ + colour   the previews
//   UFO, u1 to u7
//   13 to 20, boox2, r_boo, t_boo  the combinations
std::optional<Picture> PiecePicture(std::string_view name);

}  // namespace rt::art
