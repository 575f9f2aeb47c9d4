/*
 * Turns text into SDL surfaces with one open font, which is resized only when the asked size
 * differs from the last. Wrapped puts line breaks into the text first, and SDL_ttf then breaks at
 * those alone.
 */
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
    // The destructor does not run when a constructor throws, so SDL_ttf is shut down here.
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
        // Set only after success, so that it keeps matching the font.
        pixelSize_ = pixelSize;
    }
    TTF_SetFontWrappedAlign(font_, ToTtf(alignment));
    const std::string lines = wrapWidth > 0 ? Wrapped(text, wrapWidth) : text;
    return Surface(TTF_RenderUTF8_Blended_Wrapped(font_, lines.c_str(), {255, 255, 255, 255}, 0));
}

// SDL_ttf's own wrapping cuts long words in two and centres a line with its trailing space.
std::string Font::Wrapped(std::string text, int width) const {
    constexpr std::size_t kNone = std::string::npos;
    std::size_t lineStart = 0;
    std::size_t lastSpace = kNone;
    for (std::size_t end = 0; end <= text.size(); ++end) {
        const char after = end < text.size() ? text[end] : '\n';
        if (after != ' ' && after != '\n') continue;

        int lineWidth = 0;
        TTF_SizeUTF8(font_, text.substr(lineStart, end - lineStart).c_str(), &lineWidth, nullptr);
        if (lineWidth > width && lastSpace != kNone) {
            // With room for "aa bb" but not "aa bb cc", the space at 5 becomes the break and the
            // next line starts at 6. A word too wide by itself has no space before it on its line
            // and stays whole.
            text[lastSpace] = '\n';
            lineStart = lastSpace + 1;
        }
        lastSpace = after == ' ' ? end : kNone;
        if (after == '\n') lineStart = end + 1;
    }
    return text;
}

}  // namespace rt::sdl
