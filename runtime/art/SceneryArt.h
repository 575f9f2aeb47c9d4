#pragma once

#include <optional>
#include <string_view>

#include "runtime/art/Picture.h"

namespace rt::art {

// Backdrops in greys, to be tinted: scenery, three rows of hills that fill a wide band up to the
// top of the farthest row; scenery_blur, the same out of focus; scenery_glow, a disc with a soft
// edge.
std::optional<Picture> SceneryPicture(std::string_view name);

}  // namespace rt::art
