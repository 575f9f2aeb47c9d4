#pragma once

namespace lark {

// The items used during a level.
enum class Enum_ItemIID { Hammer = 2, Rocket_H = 3, Rocket_V = 4, Bomb = 5 };

// The boosters chosen before a level.
enum class BOOSTER_IID { ROCKET = 6, TNT = 7, WILD = 8 };

// The picture of an item or booster (runtime/art's ItemArt); empty for any other id.
constexpr const char* ItemIconOf(int iid) {
    switch (iid) {
        case 2:
            return "Item_Hammer";
        case 3:
            return "Item_HRocket";
        case 4:
            return "Item_VRocket";
        case 5:
            return "Item_Bomb";
        case 6:
            return "Booster_Rocket";
        case 7:
            return "Booster_TNT";
        case 8:
            return "Booster_UFO";
        default:
            return "";
    }
}

}  // namespace lark
