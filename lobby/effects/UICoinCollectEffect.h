#pragma once

#include "runtime/core/Behaviour.h"
#include "runtime/core/Math.h"

namespace rt {
class Animator;
}

namespace lark {

// One coin of the lobby's coin show: it flies to the coin counter, sparkles there, and goes back
// to its pool (or away, when no pool made it) once its slow scale has run out.
class UICoinCollectEffect final : public rt::Behaviour {
public:
    static constexpr float kShortestFlight = 0.7f;
    static constexpr float kLongestFlight = 1.2f;
    static constexpr float kScaleSeconds = 3;
    static constexpr float kSize = 80;

    rt::Ref<rt::GameObject> iconCoin;
    rt::Ref<rt::Animator> animator;

    // A coin, hidden, under `parent`: the pool's template and the show's own when it has no pool.
    static UICoinCollectEffect& Build(rt::GameObject& parent);

    void Init();
    // Flies to `target`, a position in the coin's parent's space, in whole units.
    void MoveEffect(rt::Vec3 target);
    void RecycleEffect();
};

}  // namespace lark
