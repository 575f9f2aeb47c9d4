#pragma once

namespace lark {

// The items used during a level.
enum class Enum_ItemIID { Hammer = 2, Rocket_H = 3, Rocket_V = 4, Bomb = 5 };

// The boosters chosen before a level.
enum class BOOSTER_IID { ROCKET = 6, TNT = 7, WILD = 8 };

}  // namespace lark
