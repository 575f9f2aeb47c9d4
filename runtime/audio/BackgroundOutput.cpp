/*
 * Stands between the frame loop and the thread that opens the real output, with one mutex over all
 * they share. Once the output is there, calls go straight to it. Before that, looping clips are
 * noted by name, and Open plays them as it hands the output over.
 */
#include "runtime/audio/BackgroundOutput.h"

#include <exception>

#include "runtime/core/Log.h"

namespace rt {

BackgroundOutput::BackgroundOutput(std::function<std::unique_ptr<AudioOutput>()> open)
    : opener_([this, open = std::move(open)] { Open(open); }) {}

BackgroundOutput::~BackgroundOutput() {
    // The thread works on this object's members, so it has to end before they go.
    opener_.join();
}

void BackgroundOutput::Open(const std::function<std::unique_ptr<AudioOutput>()>& open) {
    std::unique_ptr<AudioOutput> opened;
    std::string failure;
    try {
        opened = open();
        if (!opened) failure = "There is no sound output";
    } catch (const std::exception& error) {
        failure = error.what();
    }

    // Locked only after the slow opening, so the frame loop is not held up by it.
    const std::lock_guard lock(mutex_);
    if (!opened) {
        failed_ = true;
        failure_ = std::move(failure);
        music_.clear();
        return;
    }
    // Under the same lock as the handover, so no Stop or SetGain can slip in between and be lost.
    for (const auto& [clip, gain] : music_) opened->Play(clip, gain, true);
    music_.clear();
    output_ = std::move(opened);
}

void BackgroundOutput::Play(const std::string& clip, float gain, bool loop) {
    const std::lock_guard lock(mutex_);
    if (output_) return output_->Play(clip, gain, loop);
    // After a failure nothing would ever collect the list.
    if (loop && !failed_) music_.insert_or_assign(clip, gain);
}

void BackgroundOutput::SetGain(const std::string& clip, float gain) {
    const std::lock_guard lock(mutex_);
    if (output_) return output_->SetGain(clip, gain);
    if (const auto found = music_.find(clip); found != music_.end()) found->second = gain;
}

void BackgroundOutput::Stop(const std::string& clip) {
    const std::lock_guard lock(mutex_);
    if (output_) return output_->Stop(clip);
    music_.erase(clip);
}

bool BackgroundOutput::IsOpen() {
    const std::lock_guard lock(mutex_);
    return output_ != nullptr;
}

void BackgroundOutput::Update() {
    std::optional<std::string> failure;
    {
        const std::lock_guard lock(mutex_);
        if (output_) return output_->Update();
        // Taking the text out makes the warning appear once, and lets it be logged with the mutex
        // released.
        failure = std::exchange(failure_, std::nullopt);
    }
    if (failure) LogWarning("Playing without sound. {0}", *failure);
}

}  // namespace rt
