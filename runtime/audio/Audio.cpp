/*
 * Keeps a table of voices, one for each clip name, and passes changes on to the output if there is
 * one. Play and PlayMusic both end in Start, which notes the clip in the history and enters its
 * voice. Whether a clip is playing is judged by the voice's end time on the real-time clock, never
 * by asking the output. An effect that has run out stays in the table until it is stopped or
 * replaced.
 */
#include "runtime/audio/Audio.h"

#include <limits>

#include "runtime/core/Math.h"
#include "runtime/render/WarnOnce.h"

namespace rt {

namespace {
double Now() {
    return Clock::Current().realTimeSinceStartup();
}
}  // namespace

void Audio::Play(std::string_view clip, float volume) {
    Start(clip, {kSfx, volume, Now() + kEffectSeconds});
}

void Audio::PlayMusic(std::string_view clip, float volume) {
    if (!musicEnabled_) return;
    // Takes out a voice of the same name first, so the output is told to stop before it is told to
    // start again.
    Stop(clip);
    Start(clip, {kBgm, volume, std::numeric_limits<double>::infinity()});
}

void Audio::Start(std::string_view clip, const Voice& voice) {
    if (clip.empty()) return WarnOnce("sound clip", "(no name)");
    if (history_.size() == kHistoryLength) history_.pop_front();
    const std::string& name = history_.emplace_back(clip);
    voices_.insert_or_assign(name, voice);
    if (output_) output_->Play(name, GainOf(voice), voice.category == kBgm);
}

void Audio::Stop(std::string_view clip) {
    const auto found = voices_.find(clip);
    if (found == voices_.end()) return;
    // Before the erase, because the name handed over belongs to the entry.
    if (output_) output_->Stop(found->first);
    voices_.erase(found);
}

void Audio::StopAll() {
    while (!voices_.empty()) Stop(voices_.begin()->first);
}

bool Audio::IsPlaying(std::string_view clip) const {
    const auto found = voices_.find(clip);
    return found != voices_.end() && Now() < found->second.endsAt;
}

float Audio::CategoryVolume(std::string_view category) const {
    const auto found = volumes_.find(category);
    return found == volumes_.end() ? kMaxVolume : found->second;
}

void Audio::SetCategoryVolume(std::string_view category, float volume) {
    volumes_[std::string(category)] = std::clamp(volume, 0.0f, kMaxVolume);
    if (!output_) return;
    for (const auto& [clip, voice] : voices_) {
        if (voice.category == category) output_->SetGain(clip, GainOf(voice));
    }
}

void Audio::SetMusicEnabled(bool enabled) {
    musicEnabled_ = enabled;
    if (enabled) return;
    for (auto next = voices_.begin(); next != voices_.end();) {
        // Steps on before Stop erases this entry, which would leave an iterator to it invalid.
        const auto& [clip, voice] = *next++;
        if (voice.category == kBgm) Stop(clip);
    }
}

// A voice at 0.5 in a category at 40 gets 0.5 * 40 / 100 = 0.2.
float Audio::GainOf(const Voice& voice) const {
    return Clamp01(voice.volume) * CategoryVolume(voice.category) / kMaxVolume;
}

}  // namespace rt
