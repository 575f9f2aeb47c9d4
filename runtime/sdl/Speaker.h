#pragma once

#include <memory>

#include "runtime/audio/Audio.h"
#include "runtime/audio/BackgroundOutput.h"

namespace rt::sdl {

// Plays the placeholder tones on the default sound device. Throws rt::Error when there is none.
std::unique_ptr<AudioOutput> OpenSpeaker();

// The same, opened on a thread of its own (see rt::BackgroundOutput). Start it after the window,
// and end it before: SDL's subsystems must not start or stop on two threads at once.
std::unique_ptr<BackgroundOutput> OpenSpeakerInBackground();

}  // namespace rt::sdl
