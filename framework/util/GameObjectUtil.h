#pragma once

#include <functional>
#include <string>
#include <utility>

#include "runtime/core/GameObject.h"

namespace lark::GameObjectUtil {

// Whether the reference was ever set: an object destroyed since still counts as present.
inline bool ISNull(const rt::Owner& object) {
    return !object && !object.Expired();
}
inline bool ISNotNull(const rt::Owner& object) {
    return !ISNull(object);
}

// A destroyed object counts as absent.
inline bool ISStrictNull(const rt::Owner& object) {
    return !object;
}
inline bool ISStrictNotNull(const rt::Owner& object) {
    return !ISStrictNull(object);
}

// The object keeps its size and angle in the world.
void SetParentWithZeroPos(rt::GameObject& object, rt::GameObject& parent);

template <class Renderer>
void ChangeLayer(Renderer& renderer, std::string layer, int order) {
    renderer.sortingLayer = std::move(layer);
    renderer.sortingOrder = order;
}

// Shrinks the object a little and rocks it to and fro for half a second.
void DoShakeRotationZ(rt::GameObject& object, std::function<void()> onComplete = {});

inline void CovertPositionRectTransformToWorldPosition(rt::GameObject&) {}

}  // namespace lark::GameObjectUtil
