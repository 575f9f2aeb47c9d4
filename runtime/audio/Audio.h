#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/core/Runtime.h"

namespace rt {

// What an audio back-end can do. Gains run from 0 to 1.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    virtual void Play(const std::string& clip, float gain, bool loop) = 0;
    virtual void SetGain(const std::string& clip, float gain) = 0;
    virtual void Stop(const std::string& clip) = 0;
    // Once a frame, on the frame loop.
    virtual void Update() {}
};

// Sounds by clip name. It keeps its own account of what is playing, so the game behaves the same
// with and without an output.
class Audio final : public FrameSystem {
public:
    static constexpr std::string_view kSfx = "SFX";
    static constexpr std::string_view kBgm = "BGM";
    static constexpr float kMaxVolume = 100;
    static constexpr float kEffectSeconds = 0.25f;  // Real time.
    static constexpr std::size_t kHistoryLength = 4096;

    static Audio& Current() { return Runtime::Current().System<Audio>(); }

    // Once, in "SFX". `volume` runs from 0 to 1. An empty name plays nothing.
    void Play(std::string_view clip, float volume = 1);
    // From its start and for ever, in "BGM". Nothing while music is switched off.
    void PlayMusic(std::string_view clip, float volume = 1);

    void Stop(std::string_view clip);
    void StopAll();
    bool IsPlaying(std::string_view clip) const;

    // From 0 to kMaxVolume, where every category starts. Also changes what is playing.
    float CategoryVolume(std::string_view category) const;
    void SetCategoryVolume(std::string_view category, float volume);

    bool musicEnabled() const { return musicEnabled_; }
    void SetMusicEnabled(bool enabled);  // Switching it off stops the music.

    // The latest clips played, silent ones too, oldest first.
    const std::deque<std::string>& history() const { return history_; }
    void ClearHistory() { history_.clear(); }

    void SetOutput(std::unique_ptr<AudioOutput> output) { output_ = std::move(output); }

private:
    void OnFrameBegin() override {
        if (output_) output_->Update();
    }

    struct Voice {
        std::string_view category;
        float volume;
        double endsAt;
    };

    void Start(std::string_view clip, const Voice& voice);
    float GainOf(const Voice& voice) const;

    std::unique_ptr<AudioOutput> output_;
    std::map<std::string, Voice, std::less<>> voices_;
    std::map<std::string, float, std::less<>> volumes_;
    std::deque<std::string> history_;
    bool musicEnabled_ = true;
};

}  // namespace rt
