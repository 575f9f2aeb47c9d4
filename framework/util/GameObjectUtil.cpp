/*
 * Reparents objects and plays a short shake built from chained tweens.
 */
#include "framework/util/GameObjectUtil.h"

#include "framework/util/MathUtil.h"
#include "runtime/tween/Tween.h"

namespace lark::GameObjectUtil {

void SetParentWithZeroPos(rt::GameObject& object, rt::GameObject& parent) {
    object.SetParentInPlace(&parent);
    // Cleared after the reparenting, so that zero is measured from the new parent.
    object.localPosition = {};
}

void DoShakeRotationZ(rt::GameObject& object, std::function<void()> onComplete) {
    const rt::Vec3 scale = object.localScale;
    object.localScale = {0.9f * scale.x, 0.9f * scale.y, 1};

    const rt::Sequence shake(&object);
    // Five turns of 0.1 seconds; 0.5 radians is about 28.6 degrees, and the last target is 0.
    for (const float radians : {-0.5f, 0.5f, -0.25f, 0.25f, 0.0f}) {
        shake.Append(rt::tween::Rotate(object, MathUtil::RadToDeg(radians), 0.1f));
    }
    shake.OnComplete([&object, scale, onComplete = std::move(onComplete)] {
        // Also brings back the z scale, which was set to 1 for the shake.
        object.localScale = scale;
        if (onComplete) onComplete();
    });
}

}  // namespace lark::GameObjectUtil
