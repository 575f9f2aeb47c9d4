#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "runtime/audio/Audio.h"

namespace rt {

// An audio output opened on a thread of its own, so that the first picture does not wait for the
// sound device: on a machine without one, finding that out takes from a few milliseconds to most of
// a second. Until the output is open, effects are dropped (late, they would sound after what they
// belong to) and music is kept, with its latest gain, to start once it is. An output that cannot be
// opened is one warning, on the frame loop. Sound is output only: the game plays the same either
// way.
class BackgroundOutput final : public AudioOutput {
public:
    // `open` runs on the new thread and throws when there is no output to be had.
    explicit BackgroundOutput(std::function<std::unique_ptr<AudioOutput>()> open);
    // Waits for the opening to end.
    ~BackgroundOutput() override;

    void Play(const std::string& clip, float gain, bool loop) override;
    void SetGain(const std::string& clip, float gain) override;
    void Stop(const std::string& clip) override;
    void Update() override;

    bool IsOpen();

private:
    void Open(const std::function<std::unique_ptr<AudioOutput>()>& open);

    std::mutex mutex_;
    std::unique_ptr<AudioOutput> output_;  // Set once open.
    bool failed_ = false;                  // The opening ended without an output.
    std::optional<std::string> failure_;   // Not yet told.
    std::map<std::string, float> music_;   // Asked for before the output was open.
    std::thread opener_;                   // Last: it starts once the rest is ready.
};

}  // namespace rt
