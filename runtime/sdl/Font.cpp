#include "runtime/sdl/Font.h"

namespace rt::sdl {

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

int ToTtf(TextAlignment alignment) {
    if (alignment == TextAlignment::Left) return TTF_WRAPPED_ALIGN_LEFT;
    return alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
}

}  // namespace

Font::Font() {
    Require(TTF_Init() == 0, "start SDL_ttf");
    font_ = TTF_OpenFont(kFontFile, pixelSize_);
    if (!font_) TTF_Quit();
    Require(font_, "open the font (package fonts-dejavu-core)");
}

Font::~Font() {
    TTF_CloseFont(font_);
    TTF_Quit();
}

Surface Font::Render(const std::string& text, int pixelSize, int wrapWidth,
                     TextAlignment alignment) {
    if (pixelSize != pixelSize_) {
        if (pixelSize < 1 || TTF_SetFontSize(font_, pixelSize) != 0) return nullptr;
        pixelSize_ = pixelSize;
    }
    TTF_SetFontWrappedAlign(font_, ToTtf(alignment));
    return Surface(
        TTF_RenderUTF8_Blended_Wrapped(font_, text.c_str(), {255, 255, 255, 255}, wrapWidth));
}

}  // namespace rt::sdl
