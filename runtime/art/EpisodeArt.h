#pragma once

#include <optional>
#include <string_view>

#include "runtime/art/Picture.h"

namespace rt::art {

// The episode screens' pictures, drawn from their names:
//
//   <slot id x 10 + n>_img, <same>_icon: the n-th decoration of a slot (n from 1), on its own and
//     on a round badge. Its kind follows the slot; each alternative has its own colours and
//     pattern. n = 0 is the slot's picture before it is bought: what is to be cleared away.
//   SlotIcon_0, SlotIcon_1: a slot to furnish and a slot to clear
//   episode_bg_<code>, ingame_bg_<code>: a room; blueprint_<code>: its plan on blue paper
//   fx_finger: the tutorial's pointing hand
std::optional<Picture> EpisodePicture(std::string_view name);

}  // namespace rt::art
