#pragma once

#include <optional>
#include <string_view>

#include "runtime/art/Picture.h"

namespace rt::art {

// Obstacles, covers and floor tiles by their codes. A digit after the code is shown as hit points
// ("ot3"); a goal's "g" and what follows an underscore are ignored ("tsf1g", "opu2_1").
// Covers let the piece show through.
std::optional<Picture> ObstaclePicture(std::string_view name);

}  // namespace rt::art
