#pragma once

#include "runtime/core/GameObject.h"

namespace lark {

// The slots of the first episode's first part show the drag finger when their icon may be dragged,
// in a tutorial or not: ids of the form X0011YY, whose hundreds and above end in 0011.
bool HasDragFinger(int slotID);

// A finger from the lobby's effect pool (FX_TutoFinger) under `parent` at local zero, scale one and
// turned by `degrees`; drawn here, nodding, when the pool has none.
rt::GameObject& SpawnTutorialFinger(rt::GameObject& parent, float degrees = 0);

}  // namespace lark
