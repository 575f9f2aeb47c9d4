#pragma once

#include <memory>

#include "runtime/audio/Audio.h"

namespace rt::sdl {

// Plays the placeholder tones on the default sound device. Throws rt::Error when there is none.
std::unique_ptr<AudioOutput> OpenSpeaker();

}  // namespace rt::sdl
