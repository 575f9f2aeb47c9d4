#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "runtime/core/GameObject.h"

namespace lark {

class Block;
class TileSlot;

// What the obstacles and covers share besides their base class.
namespace obstacle {

// The obstacles' look at their own cover before a match next to them or a hit: a rope holds the
// obstacle and itself still, a pane or a pudding takes the hit in the obstacle's place, and a
// bubble lets it through. True when the obstacle is spared.
bool CoverSpares(Block& obstacle);
// The popcorn's look, in which a bubble also spares it, and pops.
bool CoverSparesPopcorn(Block& popcorn);

// The kind's code followed by its hit points, as its sprites are named.
std::string IconName(const Block& block, int hp);
bool IsGoal(const Block& block);

void PlaySound(std::string_view clip);
// Places the effect under `parent`, and takes it back after `seconds`.
rt::GameObject* ShowEffectFor(std::string_view name, rt::GameObject& parent, float seconds);

// A step that comes after the kind's hit keeps the turn from ending until it has run: without
// that, it could start a fall or a match in the player's turn. The holder names the lock.
void HoldTheTurn(const rt::Object& holder);
void ReleaseTheTurn(const rt::Object& holder);
// Holds the turn, and runs `step` after `seconds` on the holder's clock.
void AfterHoldingTheTurn(rt::Behaviour& holder, float seconds, std::function<void()> step);
// The same, counted in frames.
void AfterFramesHoldingTheTurn(rt::Behaviour& holder, int frames, std::function<void()> step);

}  // namespace obstacle
}  // namespace lark
