#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace rt {

inline constexpr int kToneSampleRate = 44100;

// The game's sound until it has recordings: quiet mono notes picked by the clip's name. An effect
// is two quick notes; music is a slow tune that loops without a click.
std::vector<std::int16_t> MakeTone(std::string_view clip, bool music);

}  // namespace rt
