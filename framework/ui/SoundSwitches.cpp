/*
 * Maps each switch to the volume of its sound category, and for music to playback as well.
 */
#include "framework/ui/SoundSwitches.h"

#include "runtime/audio/Audio.h"

namespace lark {

namespace {
constexpr char kTitleMusic[] = "BGM_Title";
}  // namespace

void SwitchSoundEffects(bool on) {
    rt::Audio::Current().SetCategoryVolume("SFX", on ? rt::Audio::kMaxVolume : 0);
}

void SwitchMusic(bool on) {
    rt::Audio& audio = rt::Audio::Current();
    audio.SetMusicEnabled(on);
    if (on) {
        audio.SetCategoryVolume("BGM", rt::Audio::kMaxVolume);
        // Title music that is already playing is left alone, so switching on twice does not
        // request it again.
        if (!audio.IsPlaying(kTitleMusic)) audio.PlayMusic(kTitleMusic);
    } else {
        audio.StopAll();
        audio.SetCategoryVolume("BGM", 0);
    }
}

}  // namespace lark
