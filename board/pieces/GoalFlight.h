#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "runtime/core/GameObject.h"
#include "runtime/core/Static.h"

// The flights of goal pieces to the goal panel. Every flight registers its own piece with the
// result checker, so that a result waits for it, and lands once under that same piece.
namespace lark::goal_flight {

using IconTable = std::map<std::string, rt::Ref<rt::GameObject>, std::less<>>;

// By goal code: the object whose world position collected pieces fly to. The goal panel fills it.
inline IconTable& GoalIcons() {
    static IconTable& icons = rt::Static<IconTable>();
    return icons;
}

// The panel's icon for the goal; none is an error line and null, and then nothing flies.
const rt::GameObject* FindGoalIcon(std::string_view code);

// From now on the result waits for the piece.
void Register(rt::GameObject& piece);
// The piece is on the panel: the result may go on, the panel counts one piece off and chimes.
// False, and nothing of that, when its flight was stopped.
bool Land(rt::GameObject& piece, std::string_view goalCode);
// The level has ended: no flight lands any more, and those in the air stop where they are.
void StopAll();

// Dips below the piece, then curves up to the icon while it swells and shrinks to the panel's
// size. `seconds` 0 takes 0.1 s per unit of the way. `onArrive` is called on the icon.
void FlyWithDip(rt::GameObject& piece, rt::Vec3 iconPosition, float seconds,
                std::function<void()> onArrive);

}  // namespace lark::goal_flight
