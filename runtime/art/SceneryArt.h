#pragma once

#include <optional>
#include <string_view>

#include "runtime/art/Picture.h"

namespace rt::art {

// Backdrops in greys and white, to be tinted: scenery (sky, sun, clouds and three rows of hills)
// and scenery_blur, the same out of focus and dimmed, as seen through frosted glass.
std::optional<Picture> SceneryPicture(std::string_view name);

}  // namespace rt::art
