/*
 * Draws one frame: DrawScene gathers the enabled masks, layer clips and renderers of the world,
 * sorts the renderers back to front by a depth key and lets each draw itself through the painter.
 * A layer clipped to one rectangle uses the painter's own clip, while an area of several goes
 * through a wrapping painter that repeats a picture for the rectangles it reaches. That relies on
 * LayerClip::SetArea, which cuts a union of rectangles into pieces that do not overlap. Post
 * effects run last, once the clip is cleared.
 */
#include "runtime/render/Renderer.h"

#include "runtime/render/PostEffect.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <vector>

#include "runtime/core/World.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Painter.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/render/WarnOnce.h"

namespace rt {

namespace {

using Depth = std::tuple<std::ptrdiff_t, int, ObjectId>;

// The position in kSortingLayers is the depth, so "Background" gives 0 and "UI" gives 9. An
// unknown name warns and then looks up "Default", which must stay in the list or this would call
// itself without end.
std::ptrdiff_t LayerIndex(std::string_view layer) {
    const auto found = std::ranges::find(kSortingLayers, layer);
    if (found != kSortingLayers.end()) return found - kSortingLayers.begin();
    WarnOnce("sorting layer", layer);
    return LayerIndex("Default");
}

// Tuples compare from the left, so the sorting order counts only within a layer, and the id only
// settles ties between equal orders.
Depth DepthOf(const Renderer& renderer) {
    return {LayerIndex(renderer.sortingLayer), renderer.sortingOrder, renderer.id()};
}

bool Holds(const Rect& outer, const Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Draws on through `painter`, but each picture only inside an area: once in a rectangle of it that
// holds the whole picture, else once in each that it reaches. The rectangles do not overlap, so no
// pixel is drawn twice.
class AreaPainter final : public Painter {
public:
    AreaPainter(Painter& painter, std::span<const Rect> area) : painter_(painter), area_(area) {}

    void Clear(Color color) override { painter_.Clear(color); }
    void SetClip(const std::optional<Rect>& clip) override {
        painter_.SetClip(clip);
        // The painter's clip is now the caller's, so the next ClipTo must set its own again even
        // for the same rectangle.
        current_ = nullptr;
    }
    void DrawSprite(const Placement& where, const Sprite& sprite, Color tint) override {
        InArea(where, [&] { painter_.DrawSprite(where, sprite, tint); });
    }
    void DrawBox(const Placement& where, float cornerRadius, Color color) override {
        InArea(where, [&] { painter_.DrawBox(where, cornerRadius, color); });
    }
    void DrawImage(const Placement& where, const ImagePixels& image, Color tint) override {
        InArea(where, [&] { painter_.DrawImage(where, image, tint); });
    }
    void DrawText(const Placement& where, const std::string& text, const TextStyle& style,
                  Color color) override {
        InArea(where, [&] { painter_.DrawText(where, text, style, color); });
    }
    void ApplyMaterial(const Material& material) override { painter_.ApplyMaterial(material); }

private:
    template <class Draw>
    void InArea(const Placement& where, const Draw& draw) {
        const Rect bounds = where.ScreenBounds();
        const auto holder = std::ranges::find_if(
            area_, [&bounds](const Rect& part) { return Holds(part, bounds); });
        if (holder != area_.end()) {
            ClipTo(*holder);
            draw();
            return;
        }
        for (const Rect& part : area_) {
            if (!Overlaps(part, bounds)) continue;
            ClipTo(part);
            draw();
        }
    }

    void ClipTo(const Rect& part) {
        // Compares addresses, so the area must stay where it is in memory while this painter is in
        // use.
        if (current_ == &part) return;
        painter_.SetClip(part);
        current_ = &part;
    }

    Painter& painter_;
    std::span<const Rect> area_;
    const Rect* current_ = nullptr;
};

// The area on the screen. From the corners, so that rectangles that meet still meet there.
std::vector<Rect> ScreenArea(const LayerClip& clip, const Affine& worldToScreen) {
    const GameObject& object = clip.gameObject();
    if (clip.area().empty()) return {PlaceInWorld(object, clip.size, worldToScreen).ScreenBounds()};
    const Affine toScreen = worldToScreen * Affine::From(object.position().xy(), object.rotation(),
                                                         object.scale().xy());
    std::vector<Rect> area;
    for (const Rect& part : clip.area()) {
        const Vec2 a = toScreen.Apply({part.x, part.y});
        const Vec2 b = toScreen.Apply({part.x + part.width, part.y + part.height});
        // A negative scale swaps the corners; min and max keep the width and height from turning
        // negative.
        const Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
        const Vec2 high{std::max(a.x, b.x), std::max(a.y, b.y)};
        area.push_back({low.x, low.y, high.x - low.x, high.y - low.y});
    }
    return area;
}

}  // namespace

// For example {0, 0, 2, 1} and {0, 0, 1, 2} give the edges 0, 1 and 2. The slice from 0 to 1
// merges its spans into 0 to 2, and the slice from 1 to 2 holds 0 to 1, so the area becomes {0, 0,
// 1, 2} and {1, 0, 1, 1}. The old area is cleared first, so `rects` must not be a view of it.
void LayerClip::SetArea(std::span<const Rect> rects) {
    area_.clear();
    std::vector<float> edges;
    for (const Rect& rect : rects) edges.insert(edges.end(), {rect.x, rect.x + rect.width});
    std::ranges::sort(edges);
    // Not ranges::unique: clang cannot take its subrange against libstdc++ 12.
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    // Slices between neighbouring edges, each covered by whole rectangles; a slice that covers
    // what the one before it does widens that one.
    std::vector<std::pair<float, float>> before;
    std::size_t firstOfBefore = 0;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const float left = edges[i];
        const float right = edges[i + 1];
        std::vector<std::pair<float, float>> spans;
        for (const Rect& rect : rects) {
            // No rectangle begins or ends inside a slice, so each one covers its full width or
            // none of it.
            if (rect.x <= left && rect.x + rect.width >= right && rect.height > 0) {
                spans.emplace_back(rect.y, rect.y + rect.height);
            }
        }
        std::ranges::sort(spans);
        std::vector<std::pair<float, float>> merged;
        for (const auto& span : spans) {
            // The spans are sorted by their lower end, so comparing with the last merged one is
            // enough. Spans that just touch are joined as well.
            if (!merged.empty() && span.first <= merged.back().second) {
                merged.back().second = std::max(merged.back().second, span.second);
            } else {
                merged.push_back(span);
            }
        }
        // A slice over a gap is empty and resets `before`, so equal spans on both sides of a gap
        // are not joined across it.
        if (!merged.empty() && merged == before) {
            for (std::size_t k = firstOfBefore; k < area_.size(); ++k) {
                area_[k].width = right - area_[k].x;
            }
            continue;
        }
        firstOfBefore = area_.size();
        for (const auto& [low, high] : merged) {
            area_.push_back({left, low, right - left, high - low});
        }
        before = std::move(merged);
    }
}

// Compares the same key that DrawScene sorts by, so both agree; a renderer is not behind itself.
bool IsBehind(const Renderer& a, const Renderer& b) {
    return DepthOf(a) < DepthOf(b);
}

Placement PlaceInWorld(const GameObject& object, Vec2 size, const Affine& worldToScreen) {
    return {worldToScreen *
                Affine::From(object.position().xy(), object.rotation(), object.scale().xy()),
            Rect::Centered(size)};
}

void DrawScene(Painter& painter) {
    const Camera& camera = Camera::Main();
    const Affine worldToScreen = camera.WorldToScreen();

    std::vector<Placement> masks;
    for (const SpriteMask* mask : World::Current().FindAll<SpriteMask>()) {
        if (!mask->enabled()) continue;
        masks.push_back(PlaceInWorld(mask->gameObject(), mask->size, worldToScreen));
    }

    std::vector<std::pair<std::ptrdiff_t, std::vector<Rect>>> clips;
    for (const LayerClip* clip : World::Current().FindAll<LayerClip>()) {
        if (!clip->enabled()) continue;
        clips.emplace_back(LayerIndex(clip->sortingLayer), ScreenArea(*clip, worldToScreen));
    }
    const auto areaOf = [&](std::ptrdiff_t layer) -> const std::vector<Rect>* {
        for (const auto& [clipped, area] : clips) {
            // The first enabled clip found for a layer wins. The pointer stays good because
            // `clips` no longer changes.
            if (clipped == layer) return &area;
        }
        return nullptr;
    };

    std::vector<std::pair<Depth, const Renderer*>> queue;
    for (const Renderer* renderer : World::Current().FindAll<Renderer>()) {
        if (renderer->enabled()) queue.emplace_back(DepthOf(*renderer), renderer);
    }
    std::ranges::sort(queue, {}, &decltype(queue)::value_type::first);

    painter.Clear(camera.background);
    const DrawContext context{painter, worldToScreen, masks};
    // A canvas sets and clears clips of its own, so a clipped layer sets its clip before each draw.
    bool clipped = false;
    for (const auto& [depth, renderer] : queue) {
        const std::vector<Rect>* area = areaOf(std::get<0>(depth));
        if (area && area->size() > 1) {
            AreaPainter inArea(painter, *area);
            renderer->Draw({inArea, worldToScreen, masks});
            // The wrapper may leave its last clip on the painter, so the next renderer or the end
            // of the loop has to replace or clear it.
            clipped = true;
            continue;
        }
        const std::optional<Rect> clip =
            area && !area->empty() ? std::optional(area->front()) : std::nullopt;
        // Without a clip of its own, a renderer needs this call only to clear what the one before
        // it left.
        if (clip || clipped) painter.SetClip(clip);
        clipped = clip.has_value();
        renderer->Draw(context);
    }
    if (clipped) painter.SetClip(std::nullopt);
    ApplyPostEffects(painter);
}

}  // namespace rt
