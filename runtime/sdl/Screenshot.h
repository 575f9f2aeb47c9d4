#pragma once

#include <filesystem>
#include <vector>

#include "platform/Result.h"
#include "runtime/art/Picture.h"

namespace rt::sdl {

struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<art::Rgba> pixels;  // Top row first.

    // By screen position: from the lower left corner.
    art::Rgba At(int x, int y) const { return pixels.at((height - 1 - y) * width + x); }

    platform::Status WritePng(const std::filesystem::path& path) const;
};

}  // namespace rt::sdl
