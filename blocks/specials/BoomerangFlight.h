#pragma once

#include <functional>
#include <string>

#include "board/model/BoardTypes.h"
#include "runtime/core/GameObject.h"

namespace lark {

class SpecialBlock;
class TileSlot;

// The curved one-second flight of the boomerang family, from a cell to a target slot. The flier
// holds a drop lock from the launch; `onArrive` is to release it. The flight lands also when its
// effect cannot be made.
struct BoomerangFlight {
    static constexpr float kSeconds = 1;

    std::string effectName;
    std::string trigger;
    // When the flight effect goes back, counted from the launch or from the arrival.
    float effectSeconds = 0.8f;
    bool countedFromLaunch = false;
    // Puts a passenger on the effect; it is called again with null when the effect goes back.
    std::function<void(rt::GameObject* effect)> carry;

    void Launch(SpecialBlock& flier, Coordi from, TileSlot& target,
                std::function<void()> onArrive) const;
};

// "B3" for the colour "b3", as effect and trigger names spell it.
std::string UpperCase(std::string text);

// The burst where a boomerang takes off: "FX_Block_" + "B3" + "Action" for the colour "b3".
void CreateFlyStartParticle(SpecialBlock& flier, Coordi at);

}  // namespace lark
