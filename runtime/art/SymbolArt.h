#pragma once

#include <optional>
#include <string_view>

#include "runtime/art/Picture.h"

namespace rt::art {

// The board's floor: bg1, bg2, frame.
// White shapes for effects and the interface, to be tinted: square, disc, ring, star, burst, arrow.
std::optional<Picture> SymbolPicture(std::string_view name);

}  // namespace rt::art
