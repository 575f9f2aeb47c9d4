#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "data/tables/BlockSpec.h"
#include "runtime/render/SpriteRenderer.h"

// What blocks and tiles do with their picture. A piece may have none; then nothing happens.
namespace lark::icon {

inline void SetSprite(rt::SpriteRenderer* icon, const BlockSpec& kind, std::string_view name) {
    if (!icon) return;
    icon->sprite.atlas = kind.blockAtlas;
    icon->sprite.name = name;
}

inline void SetVisible(rt::SpriteRenderer* icon, bool visible) {
    if (icon) icon->SetEnabled(visible);
}

// Leaves the sorting it had in the last two arguments.
inline void ChangeLayer(rt::SpriteRenderer* icon, std::string_view layer, int order,
                        std::string& prevLayer, int& prevOrder) {
    if (!icon) return;
    prevLayer = std::exchange(icon->sortingLayer, std::string(layer));
    prevOrder = std::exchange(icon->sortingOrder, order);
}

}  // namespace lark::icon
