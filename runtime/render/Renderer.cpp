#include "runtime/render/Renderer.h"

#include "runtime/render/PostEffect.h"

#include <algorithm>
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

    std::vector<std::pair<Depth, const Renderer*>> queue;
    for (const Renderer* renderer : World::Current().FindAll<Renderer>()) {
        if (renderer->enabled()) queue.emplace_back(DepthOf(*renderer), renderer);
    }
    std::ranges::sort(queue, {}, &decltype(queue)::value_type::first);

    painter.Clear(camera.background);
    const DrawContext context{painter, worldToScreen, masks};
    for (const auto& [depth, renderer] : queue) renderer->Draw(context);
    ApplyPostEffects(painter);
}

}  // namespace rt
