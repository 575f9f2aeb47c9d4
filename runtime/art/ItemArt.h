#pragma once

#include <optional>
#include <string_view>

#include "runtime/art/Picture.h"

namespace rt::art {

// What the player wins and holds, each on a badge: items used in a level on a round one, boosters
// chosen before it on a rounded square.
//
//   Jewel
//   Item_Hammer, Item_HRocket, Item_VRocket, Item_Bomb
//   Booster_Rocket, Booster_TNT, Booster_UFO
//   icon_jam_1 ... icon_jam_6: the jewel store's packs, a heap of one to six stones
//   Pig_Empty, Pig_Half, Pig_Full: the piggy bank
std::optional<Picture> ItemPicture(std::string_view name);

}  // namespace rt::art
