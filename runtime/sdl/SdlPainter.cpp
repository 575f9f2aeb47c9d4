#include "runtime/sdl/SdlPainter.h"

#include <algorithm>
#include <numbers>

#include "runtime/art/PlaceholderAtlas.h"
#include "runtime/core/Format.h"
#include "runtime/render/WarnOnce.h"

namespace rt::sdl {

namespace {

// Few sizes, so that a growing sprite is not painted anew in every frame; close enough that no
// texture is shrunk to less than half. A board cell in the default window is 54 pixels.
constexpr std::array kTextureSizes{16, 30, 54, 96, 160, 256};
constexpr int kFramesBetweenSweeps = 120;
// A stretch beyond the largest texture is kept while it is drawn in every frame; larger than
// this (a tween gone wild), SDL stretches it anew.
constexpr int kLargestKeptStretch = 2048 * 2048;
constexpr float kLargestFontSize = 1000;
constexpr float kLargestGlyphPixels = 400;
constexpr float kFurthestPixel = 16000;
constexpr int kOutlineCopies = 8;

int Round(float value) {
    return static_cast<int>(std::floor(value + 0.5f));
}

int TextureSizeFor(float pixels) {
    const auto found = std::ranges::lower_bound(kTextureSizes, Round(pixels));
    return found == kTextureSizes.end() ? kTextureSizes.back() : *found;
}

Vec2 PixelSize(const Placement& where) {
    return {where.toScreen.xAxis.Length() * where.rect.width,
            where.toScreen.yAxis.Length() * where.rect.height};
}

// Also false for the infinities and not-a-numbers of a tween gone wrong.
bool IsDrawable(const Placement& where) {
    const Vec2 size = PixelSize(where);
    return size.x > 0 && size.y > 0 && size.Length() < kFurthestPixel &&
           where.toScreen.Apply(where.rect.center()).Length() < kFurthestPixel;
}

// Per row, where the picture shows and its longest opaque run.
std::vector<RowSpan> SpansOf(const SDL_Surface& surface) {
    std::vector<RowSpan> spans(static_cast<std::size_t>(surface.h));
    for (int y = 0; y < surface.h; ++y) {
        const Uint32* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        RowSpan& span = spans[static_cast<std::size_t>(y)];
        int left = 0, right = surface.w;
        while (left < right && (row[left] >> 24) == 0) ++left;
        while (right > left && (row[right - 1] >> 24) == 0) --right;
        span.left = span.opaqueLeft = span.opaqueRight = left;
        span.right = right;
        for (int x = left; x < right;) {
            if ((row[x] >> 24) != 0xFF) {
                ++x;
                continue;
            }
            const int runStart = x;
            while (x < right && (row[x] >> 24) == 0xFF) ++x;
            if (x - runStart > span.opaqueRight - span.opaqueLeft) {
                span.opaqueLeft = runStart;
                span.opaqueRight = x;
            }
        }
    }
    return spans;
}

SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both{};
    return SDL_IntersectRect(&a, &b, &both) ? both : SDL_Rect{};
}

Uint32* Row(const SDL_Surface& surface, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface.pixels) + y * surface.pitch);
}

// The arithmetic of SDL's own blits, so that both give the same pixels: without a tint, that of
// its copy of per-pixel alpha; with one, that of its general copy; both per channel of 0xXXRRGGBB.
struct Ink {
    Uint8 r, g, b, a;

    bool plain() const { return (r & g & b & a) == 0xFF; }

    void Blend(const Uint32* from, Uint32* to, int count) const {
        if (plain()) return BlendPlain(from, to, count);
        for (int x = 0; x < count; ++x) {
            const Uint32 source = from[x];
            unsigned alpha = (source >> 24) * a / 255;
            if (alpha == 0) continue;
            unsigned red = ((source >> 16) & 0xFF) * r / 255;
            unsigned green = ((source >> 8) & 0xFF) * g / 255;
            unsigned blue = (source & 0xFF) * b / 255;
            const Uint32 target = to[x];
            if (alpha < 255) {
                const unsigned rest = 255 - alpha;
                red = red * alpha / 255 + rest * ((target >> 16) & 0xFF) / 255;
                green = green * alpha / 255 + rest * ((target >> 8) & 0xFF) / 255;
                blue = blue * alpha / 255 + rest * (target & 0xFF) / 255;
            }
            to[x] = (red << 16) | (green << 8) | blue;
        }
    }

    // Each channel's source * alpha / 256 plus target * (255 - alpha) / 256, two channels at a
    // time; alpha 0 keeps the target and 255 takes the source, as SDL's does.
    static void BlendPlain(const Uint32* from, Uint32* to, int count) {
        constexpr Uint32 kLanes = 0x00FF00FF;
        for (int x = 0; x < count; ++x) {
            const Uint32 source = from[x];
            const Uint32 alpha = source >> 24;
            if (alpha == 0xFF) {
                to[x] = source;
            } else if (alpha != 0) {
                const Uint32 rest = 255 - alpha;
                const Uint32 target = to[x];
                const auto mix = [&](Uint32 over, Uint32 under) {
                    return ((over & kLanes) * alpha >> 8 & kLanes) +
                           ((under & kLanes) * rest >> 8 & kLanes);
                };
                to[x] = mix(source, target) | mix(source >> 8, target >> 8) << 8;
            }
        }
    }
};

bool IsUpright(const Affine& toScreen) {
    return toScreen.xAxis.y == 0 && toScreen.yAxis.x == 0;
}

float ShareOfSpareWidth(TextAlignment alignment) {
    if (alignment == TextAlignment::Center) return 0.5f;
    return alignment == TextAlignment::Left ? 0 : 1;
}

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer& renderer, int screenHeight)
    : renderer_(&renderer), screenHeight_(screenHeight) {
    // The software renderer draws straight into the window's own pixels.
    if (SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        window_ = SDL_RenderGetWindow(renderer_);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    art::Picture white;
    white.Fill(art::Box({}, {2, 2}), kWhite);
    white_ = Upload(white, kTextureSizes.front());
}

void SdlPainter::Clear(Color color) {
    // Scores and scaled texts keep coming; the sprites and discs are a closed set.
    if (++framesSinceSweep_ == kFramesBetweenSweeps) {
        framesSinceSweep_ = 0;
        texts_.Sweep();
        std::erase_if(images_, [](const auto& entry) { return !entry.second.used; });
        for (auto& [pixels, entry] : images_) entry.used = false;
        scaled_.Sweep();
    }
    // A picture that grows over many frames leaves one stretch a frame. After the others, so
    // that nothing outlives the picture it was made from.
    largeScaled_.Sweep();
    tinted_.Sweep();
    SetDrawColor(color.WithAlpha(1));
    if (!ClearWindowSurface(color.WithAlpha(1))) SDL_RenderClear(renderer_);
}

// SDL's own fill stalls on every row on some machines: a full screen took 0.4 ms.
bool SdlPainter::ClearWindowSurface(Color color) {
    SDL_Surface* surface = OwnPixels();
    if (!surface) return false;
    const auto [r, g, b, a] = art::ToRgba(color);
    const Uint32 pixel = SDL_MapRGBA(surface->format, r, g, b, a);
    for (int y = 0; y < surface->h; ++y) std::fill_n(Row(*surface, y), surface->w, pixel);
    return true;
}

// SDL's software renderer spends more on each copy and fill than on its pixels, and fills and
// blends slowly: the painter writes the window's pixels itself where it can, as SDL would.
SDL_Surface* SdlPainter::OwnPixels() {
    if (!window_ || SDL_GetRenderTarget(renderer_)) return nullptr;
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (scaleX != 1 || scaleY != 1) return nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface || surface->format->format != SDL_PIXELFORMAT_RGB888 || SDL_MUSTLOCK(surface)) {
        return nullptr;
    }
    SDL_RenderFlush(renderer_);  // What SDL still has to draw goes first.
    return surface;
}

// Where drawing may reach in the window's pixels, and where `target` lies in them.
SDL_Rect SdlPainter::OwnBounds(const SDL_Surface& surface, SDL_Rect& target) const {
    SDL_Rect viewport{};
    SDL_RenderGetViewport(renderer_, &viewport);
    target.x += viewport.x;
    target.y += viewport.y;
    SDL_Rect bounds = Intersection(viewport, {0, 0, surface.w, surface.h});
    if (clip_) {
        bounds = Intersection(bounds,
                              {clip_->x + viewport.x, clip_->y + viewport.y, clip_->w, clip_->h});
    }
    return Intersection(bounds, target);
}

bool SdlPainter::FillOwn(const SDL_Rect& pixels, Color color) {
    SDL_Surface* surface = OwnPixels();
    if (!surface) return false;
    SDL_Rect target = pixels;
    const SDL_Rect part = OwnBounds(*surface, target);
    if (SDL_RectEmpty(&part)) return true;
    const auto [r, g, b, a] = art::ToRgba(color);
    if (a == SDL_ALPHA_OPAQUE) {
        const Uint32 pixel = SDL_MapRGBA(surface->format, r, g, b, a);
        for (int y = part.y; y < part.y + part.h; ++y) {
            std::fill_n(Row(*surface, y) + part.x, part.w, pixel);
        }
        return true;
    }
    if (a == 0) return true;
    // As SDL blends a colour: premultiplied, then over what is there, each channel's
    // (255 - a) * there / 255 worked out for red and blue at once.
    const Uint32 kept = 255 - a;
    const Uint32 redBlue = (r * a / 255) << 16 | b * a / 255;
    const Uint32 green = g * a / 255;
    const auto by255 = [](Uint32 product, Uint32 lanes) {
        return (product + lanes + ((product >> 8) & (lanes * 0xFF))) >> 8 & (lanes * 0xFF);
    };
    for (int y = part.y; y < part.y + part.h; ++y) {
        Uint32* row = Row(*surface, y) + part.x;
        for (int x = 0; x < part.w; ++x) {
            const Uint32 there = row[x];
            row[x] = (redBlue + by255((there & 0x00FF00FF) * kept, 0x00010001)) |
                     (green + by255(((there >> 8) & 0xFF) * kept, 1)) << 8;
        }
    }
    return true;
}

bool SdlPainter::CopyOwn(const SizedTexture& image, const SDL_Rect& source, const SDL_Rect& target,
                         Color tint) {
    const SDL_Surface* pixels = image.pixels.get();
    if (!pixels || pixels->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(pixels)) {
        return false;
    }
    SDL_Surface* surface = OwnPixels();
    if (!surface) return false;
    SDL_Rect at = target;
    const SDL_Rect part = OwnBounds(*surface, at);
    if (SDL_RectEmpty(&part)) return true;
    const auto [r, g, b, a] = art::ToRgba(tint);
    const Ink ink{r, g, b, a};
    // In the picture's columns: the part drawn, and per row where it shows and is opaque.
    const int partLeft = source.x + part.x - at.x;
    const int partRight = partLeft + part.w;
    // What an opaque pixel becomes: itself, or tinted; none when the tint is see-through.
    const SDL_Surface* solid = ink.plain()             ? pixels
                               : a == SDL_ALPHA_OPAQUE ? TintedPixels(image, r, g, b)
                                                       : nullptr;
    const auto blend = [&](const Uint32* from, Uint32* to, int left, int right) {
        if (left < right) ink.Blend(from + left, to + left, right - left);
    };
    for (int y = part.y; y < part.y + part.h; ++y) {
        const int fromY = source.y + y - at.y;
        const RowSpan& span = image.spans[static_cast<std::size_t>(fromY)];
        const int left = std::max(span.left, partLeft);
        const int right = std::min(span.right, partRight);
        if (left >= right) continue;
        const Uint32* from = Row(*pixels, fromY);
        Uint32* to = Row(*surface, y) + part.x - partLeft;  // In the picture's columns too.
        if (!solid) {
            blend(from, to, left, right);
            continue;
        }
        const int opaqueLeft = std::clamp(span.opaqueLeft, left, right);
        const int opaqueRight = std::clamp(span.opaqueRight, opaqueLeft, right);
        blend(from, to, left, opaqueLeft);
        const Uint32* solidRow = Row(*solid, fromY);
        std::copy(solidRow + opaqueLeft, solidRow + opaqueRight, to + opaqueLeft);
        blend(from, to, opaqueRight, right);
    }
    return true;
}

// The picture's colours multiplied by the tint, as SDL multiplies them: what a copy of its opaque
// pixels gives.
const SDL_Surface* SdlPainter::TintedPixels(const SizedTexture& image, Uint8 r, Uint8 g, Uint8 b) {
    const SizedTexture& tinted = tinted_.Get(std::tuple{image.texture.get(), r, g, b}, [&] {
        SizedTexture made;
        made.pixels.reset(SDL_DuplicateSurface(image.pixels.get()));
        if (!made.pixels || SDL_MUSTLOCK(made.pixels.get())) return SizedTexture{};
        for (int y = 0; y < made.pixels->h; ++y) {
            Uint32* row = Row(*made.pixels, y);
            for (int x = 0; x < made.pixels->w; ++x) {
                const Uint32 pixel = row[x];
                row[x] = (pixel & 0xFF000000) | (((pixel >> 16) & 0xFF) * r / 255) << 16 |
                         (((pixel >> 8) & 0xFF) * g / 255) << 8 | (pixel & 0xFF) * b / 255;
            }
        }
        return made;
    });
    return tinted.pixels.get();
}

void SdlPainter::SetClip(const std::optional<Rect>& clip) {
    clip_.reset();
    if (!clip) return void(SDL_RenderSetClipRect(renderer_, nullptr));
    SDL_Rect pixels = ToPixels(*clip);
    if (SDL_RectEmpty(&pixels)) pixels = {-1, -1, 1, 1};  // SDL takes an empty clip for none.
    SDL_RenderSetClipRect(renderer_, &pixels);
    clip_ = pixels;
}

void SdlPainter::DrawSprite(const Placement& where, const Sprite& sprite, Color tint) {
    if (!IsDrawable(where)) return;
    const Vec2 pixels = PixelSize(where);
    const int size = TextureSizeFor(std::max(pixels.x, pixels.y));
    const auto paint = [&] { return Upload(art::PlaceholderFor(sprite), size); };
    Copy(sprites_.Get(std::tie(size, sprite.name), paint), nullptr, where, tint);
}

void SdlPainter::DrawBox(const Placement& where, float cornerRadius, Color color) {
    if (!IsDrawable(where)) return;
    const auto [x, y, width, height] = where.rect;
    const float r = std::min({cornerRadius, width / 2, height / 2});
    if (r <= 0) return Fill(where, color);

    const int size = TextureSizeFor(2 * r * where.toScreen.xAxis.Length());
    const SizedTexture& disc = discs_.Get(size, [&] {
        art::Picture picture;
        picture.Fill(art::Circle({}, 1), kWhite);
        return Upload(picture, size);
    });
    if (width == 2 * r && height == 2 * r) return Copy(disc, nullptr, where, color);

    // A quarter of the disc in each corner, and three bars between them.
    const auto part = [&](Rect rect) { return Placement{where.toScreen, rect}; };
    const int half = size / 2;
    for (const bool right : {false, true}) {
        const float left = right ? x + width - r : x;
        for (const bool top : {false, true}) {
            const SDL_Rect quarter{right ? half : 0, top ? 0 : half, half, half};
            Copy(disc, &quarter, part({left, top ? y + height - r : y, r, r}), color);
        }
        Fill(part({left, y + r, r, height - 2 * r}), color);
    }
    Fill(part({x + r, y, width - 2 * r, height}), color);
}

void SdlPainter::DrawText(const Placement& where, const std::string& text, const TextStyle& style,
                          Color color) {
    if (!(style.fontSize > 0 && style.fontSize <= kLargestFontSize)) {
        return WarnOnce("font size", ToText(style.fontSize));
    }
    if (!IsDrawable(where)) return;

    // Texture pixels per unit: the screen's own, so that upright text is sharp.
    const float density =
        std::min(where.toScreen.yAxis.Length(), kLargestGlyphPixels / style.fontSize);
    const int pixelSize = Round(style.fontSize * density);
    const int wrapWidth = Round(where.rect.width * density);
    const SizedTexture& image = texts_.Get(
        std::tie(pixelSize, wrapWidth, style.alignment, text),
        [&] { return Upload(font_.Render(text, pixelSize, wrapWidth, style.alignment)); });

    const Vec2 size =
        Vec2{static_cast<float>(image.width), static_cast<float>(image.height)} / density;
    const Vec2 spare = where.rect.size() - size;
    const Vec2 corner =
        where.rect.PointAt({}) + Vec2{spare.x * ShareOfSpareWidth(style.alignment), spare.y / 2};
    const auto stamp = [&](Vec2 at, Color ink) {
        Copy(image, nullptr, {where.toScreen, {at.x, at.y, size.x, size.y}}, ink);
    };
    for (int i = 0; style.outlineWidth > 0 && i < kOutlineCopies; ++i) {
        const Vec3 offset = Rotated({style.outlineWidth, 0, 0}, 360.0f * i / kOutlineCopies);
        stamp(corner + offset.xy(), style.outlineColor * kWhite.WithAlpha(color.a * color.a));
    }
    stamp(corner, color);
}

void SdlPainter::DrawImage(const Placement& where, const ImagePixels& image, Color tint) {
    if (!image || image->width <= 0 || image->height <= 0 || !IsDrawable(where)) return;
    auto found = images_.find(image.get());
    if (found == images_.end()) {
        // SDL reads the pixels without changing them.
        void* pixels = const_cast<std::uint8_t*>(image->rgba.data());
        const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(
            pixels, image->width, image->height, 32, image->width * 4, SDL_PIXELFORMAT_RGBA32));
        found = images_.emplace(image.get(), KeptImage{image, Upload(surface)}).first;
    }
    found->second.used = true;
    Copy(found->second.texture, nullptr, where, tint);
}

// In the order of the window's channels, which SDL copies and blends several times faster.
SizedTexture SdlPainter::Upload(const Surface& surface) const {
    if (!surface) return {};
    Surface pixels(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!pixels) return {};
    Texture texture(SDL_CreateTextureFromSurface(renderer_, pixels.get()));
    if (!texture) return {};
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    if (!window_) return {std::move(texture), surface->w, surface->h};
    std::vector<RowSpan> spans = SpansOf(*pixels);
    return {std::move(texture), surface->w, surface->h, std::move(pixels), std::move(spans)};
}

SizedTexture SdlPainter::Upload(const art::Picture& picture, int size) {
    std::vector<art::Rgba> pixels = picture.Rasterize(size);
    const Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32,
                                                             size * 4, SDL_PIXELFORMAT_RGBA32));
    const art::Picture::Label& label = picture.label;
    const float unit = static_cast<float>(size) / 2;
    if (const Surface text = font_.Render(label.text, Round(label.height * unit));
        text && surface) {
        SDL_Rect at{Round((1 + label.center.x) * unit - static_cast<float>(text->w) / 2),
                    Round((1 - label.center.y) * unit - static_cast<float>(text->h) / 2)};
        SDL_BlitSurface(text.get(), nullptr, surface.get(), &at);
    }
    return Upload(surface);
}

// Rounds the edges, not the size, so that neighbours meet without a gap.
SDL_Rect SdlPainter::ToPixels(const Rect& screenRect) const {
    // Keeps an edge that falls on the middle of a pixel from rounding one way and then the other.
    constexpr float kNudge = 0.013f;
    const auto edge = [](float value) { return Round(value + kNudge); };
    const int left = edge(screenRect.x);
    const int top = edge(screenRect.y + screenRect.height);
    return {left, screenHeight_ - top, edge(screenRect.x + screenRect.width) - left,
            top - edge(screenRect.y)};
}

void SdlPainter::SetDrawColor(Color color) {
    const auto [r, g, b, a] = art::ToRgba(color);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    // Blending an opaque colour changes nothing, and costs the software renderer per pixel.
    SDL_SetRenderDrawBlendMode(renderer_,
                               a == SDL_ALPHA_OPAQUE ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void SdlPainter::Fill(const Placement& where, Color color) {
    if (!IsUpright(where.toScreen)) return Copy(white_, nullptr, where, color);
    const SDL_Rect pixels = ToPixels(where.ScreenBounds());
    if (SDL_RectEmpty(&pixels) || FillOwn(pixels, color)) return;
    SetDrawColor(color);
    SDL_RenderFillRect(renderer_, &pixels);
}

void SdlPainter::Copy(const SizedTexture& image, const SDL_Rect* source, const Placement& where,
                      Color tint) {
    SDL_Texture* texture = image.texture.get();
    if (!texture || !IsDrawable(where)) return;

    // SDL wants the rectangle as it lies before it is turned about its centre.
    const Vec2 size = PixelSize(where);
    const Vec2 corner = where.toScreen.Apply(where.rect.center()) - size / 2;
    const SDL_Rect target = ToPixels({corner.x, corner.y, size.x, size.y});
    if (SDL_RectEmpty(&target)) return;

    const auto rgba = art::ToRgba(tint);
    const auto copy = [&](SDL_Texture* drawn, const SDL_Rect* part) {
        const auto [r, g, b, a] = rgba;
        SDL_SetTextureColorMod(drawn, r, g, b);
        SDL_SetTextureAlphaMod(drawn, a);
        SDL_RenderCopy(renderer_, drawn, part, &target);
    };
    const Vec2 across = where.toScreen.xAxis;
    const Vec2 up = where.toScreen.yAxis;
    const bool mirrored = across.x * up.y < across.y * up.x;
    const double clockwise = std::atan2(up.x, up.y) * 180 / std::numbers::pi;
    const SDL_Rect whole{0, 0, image.width, image.height};
    const SDL_Rect& part = source ? *source : whole;
    if (clockwise == 0 && !mirrored) {
        if (part.w == target.w && part.h == target.h) {
            if (!CopyOwn(image, part, target, tint)) copy(texture, &part);
            return;
        }
        if (const SizedTexture* scaled = ScaledTo(image, part, target)) {
            const SDL_Rect all{0, 0, target.w, target.h};
            if (!CopyOwn(*scaled, all, target, tint)) copy(scaled->texture.get(), nullptr);
            return;
        }
    }
    SDL_SetTextureColorMod(texture, rgba[0], rgba[1], rgba[2]);
    SDL_SetTextureAlphaMod(texture, rgba[3]);
    SDL_RenderCopyEx(renderer_, texture, source, &target, clockwise, nullptr,
                     mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// SDL's software renderer stretches a picture into a new surface for every scaled copy, and the
// stretch costs more than the copy. The same stretch, kept, gives the same pixels.
const SizedTexture* SdlPainter::ScaledTo(const SizedTexture& image, const SDL_Rect& source,
                                         const SDL_Rect& target) {
    SDL_Surface* pixels = image.pixels.get();
    if (!pixels || target.w > kLargestKeptStretch / target.h) return nullptr;
    const bool large = target.w > kTextureSizes.back() || target.h > kTextureSizes.back();
    const SizedTexture& scaled =
        (large ? largeScaled_ : scaled_)
            .Get(std::tuple{image.texture.get(), source.x, source.y, source.w, source.h, target.w,
                            target.h},
                 [&] {
                     const Surface stretched(SDL_CreateRGBSurfaceWithFormat(
                         0, target.w, target.h, 32, pixels->format->format));
                     if (!stretched ||
                         SDL_SoftStretchLinear(pixels, &source, stretched.get(), nullptr) != 0) {
                         return SizedTexture{};
                     }
                     return Upload(stretched);
                 });
    return scaled.texture ? &scaled : nullptr;
}

}  // namespace rt::sdl
