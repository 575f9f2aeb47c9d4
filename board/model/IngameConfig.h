#pragma once

#include "framework/core/Singleton.h"

namespace lark {

// The feel of falling blocks. Speeds are in cells per second; accelerations are per fixed step.
class IngameConfig final : public Singleton<IngameConfig> {
public:
    float Drop_ACC = 0.6f;
    float DROP_MAX_SPEED = 17;
    float Block_Collision_Distance = 1;
    float COLLISION_VELOCITY = -0.2f;  // Multiplies the speed of a block that lands.
    float BOUNCE_END_VALUE = 0.26f;    // A squared speed; BlockDropModule3 only.
    float BOUNCE_VALUE = -0.3f;        // Multiplies the speed at each further touch-down.
    float BOUNCE_ACC = 0.3f;
    float BOUNCE_COUNT = 7;
};

}  // namespace lark
