/*
 * Builds 16-bit samples for a clip out of nothing but its name. The name is hashed, the hash seeds
 * a random source, and that picks notes from the scale, so the same name gives the same tune each
 * time.
 */
#include "runtime/audio/Tone.h"

#include <array>
#include <cmath>
#include <numbers>

#include "runtime/audio/Audio.h"
#include "runtime/core/Random.h"

namespace rt {

namespace {

struct Voicing {
    int notes;
    double noteSeconds;
    double lowestHertz;
    double amplitude;
};

// Two notes of 0.125 s fill the 0.25 s for which Audio counts an effect as playing.
constexpr Voicing kEffect{2, Audio::kEffectSeconds / 2, 392, 2600};
constexpr Voicing kMusic{16, 0.6, 196, 900};
// A pentatonic scale: whatever plays together sounds well together.
constexpr std::array kSemitones{0, 2, 4, 7, 9, 12, 14, 16, 19, 21};
constexpr double kAttackSeconds = 0.005;

std::uint64_t Hash(std::string_view text) {
    std::uint64_t hash = 0;
    // Unsigned arithmetic, so a long name wraps around without harm.
    for (const unsigned char byte : text) hash = hash * 131 + byte;
    return hash;
}

void AppendNote(std::vector<std::int16_t>& samples, const Voicing& voicing, int semitone) {
    // Twelve semitones double the pitch: 392 Hz becomes 784 Hz.
    const double hertz = voicing.lowestHertz * std::exp2(semitone / 12.0);
    const int count = static_cast<int>(voicing.noteSeconds * kToneSampleRate);
    for (int i = 0; i < count; ++i) {
        const double seconds = static_cast<double>(i) / kToneSampleRate;
        const double left = 1 - seconds / voicing.noteSeconds;
        // Rises from zero in 5 ms, then falls with the square of the time left. Both ends of a
        // note are near silence, so notes join without a click.
        const double envelope = std::min(seconds / kAttackSeconds, left * left);
        const double wave = std::sin(2 * std::numbers::pi * hertz * seconds);
        samples.push_back(static_cast<std::int16_t>(voicing.amplitude * envelope * wave));
    }
}

}  // namespace

std::vector<std::int16_t> MakeTone(std::string_view clip, bool music) {
    const Voicing& voicing = music ? kMusic : kEffect;
    SeededRandom melody(Hash(clip));  // Not the game's source: sound must not change a level.
    std::vector<std::int16_t> samples;
    for (int note = 0; note < voicing.notes; ++note) {
        AppendNote(samples, voicing, kSemitones[melody.Range(0, int{kSemitones.size()})]);
    }
    return samples;
}

}  // namespace rt
