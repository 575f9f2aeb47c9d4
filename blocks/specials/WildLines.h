#pragma once

#include <functional>
#include <vector>

#include "board/pieces/BlockRef.h"
#include "runtime/core/GameObject.h"

namespace lark {

class Block;
class TileSlot;

// What the UFO and its combinations share: the scan for targets and the flying lines.
namespace wild {

// From the top row down, each row from left to right.
std::vector<Block*> CollectTargets(const std::function<bool(const TileSlot&)>& isTarget);

// A line from the slot to the target over `seconds` of real time; `onArrive` is called when it
// gets there, unless the target has gone meanwhile. Null, and nothing happens, without a slot to
// start from or a target on the board.
rt::GameObject* CreateTheLineEffect(TileSlot* from, const BlockRef& target, float seconds,
                                    std::function<void()> onArrive);
// The highlight on a reached target; null once the target has gone.
rt::GameObject* CreateLineArriveEffect(const BlockRef& target);

void Return(rt::GameObject* effect);
void ReturnAll(std::vector<rt::Ref<rt::GameObject>>& effects);

}  // namespace wild
}  // namespace lark
