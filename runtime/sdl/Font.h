#pragma once

#include <SDL_ttf.h>

#include <string>

#include "runtime/render/Painter.h"
#include "runtime/sdl/Handles.h"

namespace rt::sdl {

// The game's one typeface.
class Font {
public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // White on clear; null when there is nothing to see. A `wrapWidth` of 0 breaks at "\n" only.
    Surface Render(const std::string& text, int pixelSize, int wrapWidth = 0,
                   TextAlignment alignment = TextAlignment::Center);

private:
    std::string Wrapped(std::string text, int width) const;

    TTF_Font* font_ = nullptr;
    int pixelSize_ = 16;
};

}  // namespace rt::sdl
