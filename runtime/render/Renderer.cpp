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

std::ptrdiff_t LayerIndex(std::string_view layer) {
    const auto found = std::ranges::find(kSortingLayers, layer);
    if (found != kSortingLayers.end()) return found - kSortingLayers.begin();
    WarnOnce("sorting layer", layer);
    return LayerIndex("Default");
}

Depth DepthOf(const Renderer& renderer) {
    return {LayerIndex(renderer.sortingLayer), renderer.sortingOrder, renderer.id()};
}

}  // namespace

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

    std::vector<std::pair<std::ptrdiff_t, Rect>> clips;
    for (const LayerClip* clip : World::Current().FindAll<LayerClip>()) {
        if (!clip->enabled()) continue;
        clips.emplace_back(
            LayerIndex(clip->sortingLayer),
            PlaceInWorld(clip->gameObject(), clip->size, worldToScreen).ScreenBounds());
    }
    const auto clipOf = [&](std::ptrdiff_t layer) -> std::optional<Rect> {
        for (const auto& [clipped, rect] : clips) {
            if (clipped == layer) return rect;
        }
        return std::nullopt;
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
        const std::optional<Rect> clip = clipOf(std::get<0>(depth));
        if (clip || clipped) painter.SetClip(clip);
        clipped = clip.has_value();
        renderer->Draw(context);
    }
    if (clipped) painter.SetClip(std::nullopt);
    ApplyPostEffects(painter);
}

}  // namespace rt
