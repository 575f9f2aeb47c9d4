#include "runtime/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "runtime/audio/Tone.h"
#include "runtime/sdl/Speaker.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;

class AudioTest : public RuntimeTest {
protected:
    rt::Audio& audio = rt::Audio::Current();
};

TEST_F(AudioTest, EffectsEndByThemselvesAndMusicGoesOn) {
    audio.PlayMusic("title");
    audio.Play("pop");
    audio.Play("");
    EXPECT_TRUE(audio.IsPlaying("pop"));
    RunSeconds(1);
    EXPECT_FALSE(audio.IsPlaying("pop"));
    EXPECT_TRUE(audio.IsPlaying("title"));
    EXPECT_THAT(audio.history(), ElementsAre("title", "pop"));

    audio.StopAll();
    EXPECT_FALSE(audio.IsPlaying("title"));
}

TEST_F(AudioTest, SwitchingMusicOffStopsAndRefusesMusicOnly) {
    audio.PlayMusic("title");
    audio.Play("pop");
    audio.SetMusicEnabled(false);
    audio.PlayMusic("level");
    EXPECT_FALSE(audio.IsPlaying("title"));
    EXPECT_FALSE(audio.IsPlaying("level"));
    EXPECT_TRUE(audio.IsPlaying("pop"));
}

TEST_F(AudioTest, TheSpeakerFollowsCategoryVolumesAndStops) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    audio.SetOutput(rt::sdl::OpenSpeaker());
    const auto channelVolumes = [] { return std::vector{Mix_Volume(0, -1), Mix_Volume(1, -1)}; };

    audio.SetCategoryVolume("SFX", 25);
    audio.PlayMusic("title", 0.5f);
    audio.Play("pop");
    EXPECT_THAT(channelVolumes(), ElementsAre(MIX_MAX_VOLUME / 2, MIX_MAX_VOLUME / 4));

    audio.SetCategoryVolume("BGM", 0);
    EXPECT_THAT(channelVolumes(), ElementsAre(0, MIX_MAX_VOLUME / 4));
    EXPECT_TRUE(Mix_Playing(0));
    audio.StopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(Tone, IsQuietAndDependsOnTheName) {
    const std::vector<std::int16_t> pop = rt::MakeTone("pop", false);
    EXPECT_EQ(pop, rt::MakeTone("pop", false));
    EXPECT_NE(pop, rt::MakeTone("swap", false));
    EXPECT_GT(std::ranges::max(pop), 1000);
    EXPECT_LT(std::ranges::max(pop), 4000);
}

}  // namespace
}  // namespace lark::test
