#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "runtime/art/Picture.h"
#include "runtime/render/Painter.h"
#include "runtime/sdl/Font.h"
#include "runtime/sdl/TextureCache.h"

namespace rt::sdl {

// Draws with SDL's renderer. Pictures and texts become textures when first seen at a size.
class SdlPainter final : public Painter {
public:
    SdlPainter(SDL_Renderer& renderer, int screenHeight);

    void Clear(Color color) override;
    void SetClip(const std::optional<Rect>& clip) override;
    void DrawSprite(const Placement& where, const Sprite& sprite, Color tint) override;
    void DrawBox(const Placement& where, float cornerRadius, Color color) override;
    void DrawText(const Placement& where, const std::string& text, const TextStyle& style,
                  Color color) override;
    void DrawImage(const Placement& where, const ImagePixels& image, Color tint) override;
    // In SdlPostEffect.cpp.
    void ApplyMaterial(const Material& material) override;

private:
    SizedTexture Upload(const Surface& surface) const;
    SizedTexture Upload(const art::Picture& picture, int size);

    bool ClearWindowSurface(Color color);
    SDL_Rect ToPixels(const Rect& screenRect) const;
    void SetDrawColor(Color color);
    void Fill(const Placement& where, Color color);
    // The part of the picture made to that size, when the painter scales its pictures itself.
    const SizedTexture* ScaledTo(const SizedTexture& image, const SDL_Rect& source,
                                 const SDL_Rect& target);
    // `source` null is the whole texture.
    void Copy(const SizedTexture& image, const SDL_Rect* source, const Placement& where,
              Color tint);
    // The window's pixels, when the painter may write them itself; null when SDL draws.
    SDL_Surface* OwnPixels();
    // The part of `target` that drawing reaches; moves `target` into the window's pixels.
    SDL_Rect OwnBounds(const SDL_Surface& surface, SDL_Rect& target) const;
    // Both false when SDL has to do it.
    bool FillOwn(const SDL_Rect& pixels, Color color);
    // `source` has the size of `target`.
    bool CopyOwn(const SizedTexture& image, const SDL_Rect& source, const SDL_Rect& target,
                 Color tint);
    const SDL_Surface* TintedPixels(const SizedTexture& image, Uint8 r, Uint8 g, Uint8 b);

    SDL_Renderer* renderer_;
    SDL_Window* window_ = nullptr;  // Only while it draws with the processor.
    int screenHeight_;
    Font font_;
    SizedTexture white_;
    TextureCache<std::tuple<int, std::string>> sprites_;
    TextureCache<int> discs_;
    TextureCache<std::tuple<int, int, TextAlignment, std::string>> texts_;
    // Pictures at the size they are drawn at, by texture, part and size; those larger than any
    // texture only from one frame to the next.
    using ScaledKey = std::tuple<SDL_Texture*, int, int, int, int, int, int>;
    TextureCache<ScaledKey> scaled_;
    TextureCache<ScaledKey> largeScaled_;
    // Pixels only, while they are drawn in every frame.
    TextureCache<std::tuple<SDL_Texture*, Uint8, Uint8, Uint8>> tinted_;
    // Downloaded pictures by their pixels, which the entry keeps, so that no other picture takes
    // their address while the texture is kept.
    struct KeptImage {
        ImagePixels pixels;
        SizedTexture texture;
        bool used = false;
    };
    std::map<const platform::Image*, KeptImage> images_;
    int framesSinceSweep_ = 0;
    std::optional<SDL_Rect> clip_;  // In pixels, as SDL has it.
};

}  // namespace rt::sdl
