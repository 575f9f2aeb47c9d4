// The painter's last pass: the drawn image is read back, distorted and drawn again. Slow, but only
// a scene that carries a post effect pays for it.

#include <vector>

#include "runtime/render/PostEffect.h"
#include "runtime/sdl/SdlPainter.h"

namespace rt::sdl {

void SdlPainter::ApplyMaterial(const Material& material) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0 || width <= 0 || height <= 0) {
        return;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             width * 4) != 0) {
        return;
    }
    Distort(pixels, width, height, material);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return;
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_.reset();
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
    SDL_DestroyTexture(texture);
}

}  // namespace rt::sdl
