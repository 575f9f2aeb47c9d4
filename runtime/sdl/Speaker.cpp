/*
 * Plays generated tones through SDL_mixer, one mixer channel for each clip name. The first play of
 * a name makes its samples, wraps them in a chunk and adds a channel; later plays reuse all three.
 * Volume changes and stops look the name up and pass over one that was never played.
 */
#include "runtime/sdl/Speaker.h"

#include <SDL_mixer.h>

#include <map>
#include <span>

#include "runtime/audio/Tone.h"
#include "runtime/sdl/Handles.h"

namespace rt::sdl {

namespace {

constexpr int kBufferSamples = 1024;

// Every clip has a channel to itself: a cascade restarts its sound instead of piling it up.
class Speaker final : public AudioOutput {
public:
    Speaker() {
        Require(
            Mix_OpenAudioDevice(kToneSampleRate, AUDIO_S16SYS, 1, kBufferSamples, nullptr, 0) == 0,
            "open the sound device");
    }

    ~Speaker() override {
        // Chunks are freed while the mixer is still open; `audio_` shuts down after this body.
        clips_.clear();
        Mix_CloseAudio();
    }

    void Play(const std::string& name, float gain, bool loop) override {
        Clip& clip = Load(name, loop);
        // Set before the start, so that no sound begins at the channel's previous volume.
        SetGain(name, gain);
        Mix_PlayChannel(clip.channel, clip.chunk.get(), loop ? -1 : 0);
    }

    void SetGain(const std::string& name, float gain) override {
        const auto found = clips_.find(name);
        if (found == clips_.end()) return;
        // Rounds down: a gain of 0.5 gives 64 of 128.
        Mix_Volume(found->second.channel, static_cast<int>(gain * MIX_MAX_VOLUME));
    }

    void Stop(const std::string& name) override {
        const auto found = clips_.find(name);
        if (found != clips_.end()) Mix_HaltChannel(found->second.channel);
    }

private:
    struct Clip {
        int channel = 0;
        std::vector<std::int16_t> samples;
        Handle<Mix_Chunk, Mix_FreeChunk> chunk;  // Plays straight from `samples`.
    };

    // `music` shapes the tone only on the first load of a name.
    Clip& Load(const std::string& name, bool music) {
        const auto [entry, isNew] = clips_.try_emplace(name);
        Clip& clip = entry->second;
        if (!isNew) return clip;

        // The new entry is already counted: the third clip makes three channels and takes number
        // 2.
        clip.channel = Mix_AllocateChannels(static_cast<int>(clips_.size())) - 1;
        clip.samples = MakeTone(name, music);
        // The chunk borrows the samples, so they must not be resized afterwards; map entries stay
        // in place as others join.
        clip.chunk.reset(Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                                           std::span(clip.samples).size_bytes()));
        return clip;
    }

    Subsystem audio_{SDL_INIT_AUDIO, "start the sound system"};
    std::map<std::string, Clip> clips_;
};

}  // namespace

std::unique_ptr<AudioOutput> OpenSpeaker() {
    return std::make_unique<Speaker>();
}

std::unique_ptr<BackgroundOutput> OpenSpeakerInBackground() {
    return std::make_unique<BackgroundOutput>([] {
        // SDL frees what it keeps for a thread (its error text) only for threads of its own.
        const struct ForgetThread {
            ~ForgetThread() { SDL_TLSCleanup(); }
        } forget;
        return OpenSpeaker();
    });
}

}  // namespace rt::sdl
