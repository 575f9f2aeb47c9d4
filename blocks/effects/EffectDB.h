#pragma once

#include <span>

#include "runtime/core/GameObject.h"

namespace lark {

// The templates of the pool "Effect". A kind that is not built yet brings its effects with it.
struct EffectDB {
    struct Prefab {
        const char* name;
        void (*build)(rt::GameObject&);
    };

    static std::span<const Prefab> effectPrefabList();
    // Those of the obstacles, covers and hidden objects.
    static std::span<const Prefab> obstaclePrefabList();
};

}  // namespace lark
