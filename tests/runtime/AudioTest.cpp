/*
 * Tests rt::Audio, which keeps its own account of what is playing, apart from the output that
 * makes the sound. The outputs range from SDL's mixer on its dummy driver to a ListeningOutput
 * that writes down each call. Game time moves only through RunSeconds and RunFrames, but a
 * BackgroundOutput opens on another thread, so those tests poll in real time with WaitFor.
 */
#include "runtime/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <latch>
#include <mutex>
#include <thread>

#include "runtime/audio/BackgroundOutput.h"
#include "runtime/audio/Tone.h"
#include "runtime/core/Error.h"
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
    // An empty name is ignored: it leaves no entry in the history checked below.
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
    // Must come before the speaker opens, as the driver is chosen then; the dummy driver needs no
    // sound device.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    audio.SetOutput(rt::sdl::OpenSpeaker());
    // A volume of -1 asks without changing. Music is on channel 0 and the effect on channel 1.
    const auto channelVolumes = [] { return std::vector{Mix_Volume(0, -1), Mix_Volume(1, -1)}; };

    audio.SetCategoryVolume("SFX", 25);
    audio.PlayMusic("title", 0.5f);
    audio.Play("pop");
    // Category volumes are percentages multiplied by the gain of the clip: the title has 0.5 and
    // the pop 25%, so of 128 they get 64 and 32.
    EXPECT_THAT(channelVolumes(), ElementsAre(MIX_MAX_VOLUME / 2, MIX_MAX_VOLUME / 4));

    audio.SetCategoryVolume("BGM", 0);
    EXPECT_THAT(channelVolumes(), ElementsAre(0, MIX_MAX_VOLUME / 4));
    // Volume 0 silences the music but does not stop it.
    EXPECT_TRUE(Mix_Playing(0));
    audio.StopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// Tells what it was asked to do, from any thread.
class ListeningOutput final : public rt::AudioOutput {
public:
    // Kept outside the output, because the test gives the output away and still needs to read the
    // lines. The lock is needed as calls may come from different threads.
    struct Heard {
        std::mutex mutex;
        std::vector<std::string> lines;

        std::vector<std::string> Take() {
            const std::lock_guard lock(mutex);
            // Leaves the list empty, so the next Take returns only what came since.
            return std::exchange(lines, {});
        }
    };

    explicit ListeningOutput(Heard& heard) : heard_(heard) {}

    void Play(const std::string& clip, float gain, bool loop) override {
        Tell(rt::Format("play {0} {1}{2}", clip, gain, loop ? " loop" : ""));
    }
    void SetGain(const std::string& clip, float gain) override {
        Tell(rt::Format("gain {0} {1}", clip, gain));
    }
    void Stop(const std::string& clip) override { Tell("stop " + clip); }

private:
    void Tell(std::string line) {
        const std::lock_guard lock(heard_.mutex);
        heard_.lines.push_back(std::move(line));
    }

    Heard& heard_;
};

// Real time, since the output opens on a thread of its own.
bool WaitFor(const std::function<bool()>& condition) {
    // The limit turns an output that never opens into a failed check and not an endless wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST_F(AudioTest, MusicAskedForBeforeTheOutputOpensStartsThenAndEffectsAreDropped) {
    ListeningOutput::Heard heard;
    // Holds the opening back until count_down, so everything asked for before that surely meets a
    // closed output.
    std::latch deviceReady(1);
    auto output = std::make_unique<rt::BackgroundOutput>([&] {
        deviceReady.wait();
        return std::make_unique<ListeningOutput>(heard);
    });
    // Taken before the move, since audio owns the output afterwards.
    rt::BackgroundOutput& opening = *output;
    audio.SetOutput(std::move(output));

    audio.PlayMusic("title", 0.5f);
    audio.PlayMusic("gone");
    audio.Play("pop");
    audio.Stop("gone");
    // Changes music that is already waiting: 0.5 x 50% makes the 0.25 heard at the end. The
    // stopped "gone" and the effect "pop" are never passed on.
    audio.SetCategoryVolume("BGM", 50);
    RunFrames(2);
    EXPECT_FALSE(opening.IsOpen());
    EXPECT_TRUE(audio.IsPlaying("pop")) << "the game's own account does not wait for the device";

    deviceReady.count_down();
    ASSERT_TRUE(WaitFor([&] { return opening.IsOpen(); }));
    // Sent after the opening, so this effect does reach the output.
    audio.Play("swap");
    audio.Stop("title");
    EXPECT_THAT(heard.Take(), ElementsAre("play title 0.25 loop", "play swap 1", "stop title"));
}

TEST_F(AudioTest, AnOutputThatCannotOpenIsOneWarningAndSilence) {
    ListeningOutput::Heard heard;
    audio.SetOutput(std::make_unique<rt::BackgroundOutput>(
        []() -> std::unique_ptr<rt::AudioOutput> { throw rt::Error("No device here"); }));
    audio.PlayMusic("title");

    const auto warnings = [&] {
        return std::ranges::count(logLines, "Playing without sound. No device here");
    };
    ASSERT_TRUE(WaitFor([&] {
        // Each poll runs a frame as well, so the game goes on while the opening fails on its own
        // thread.
        RunFrames(1);
        return warnings() > 0;
    }));
    // More frames and another effect give a repeated warning its chance to show up.
    RunFrames(3);
    audio.Play("pop");
    EXPECT_EQ(warnings(), 1);
    EXPECT_TRUE(audio.IsPlaying("title"));
}

TEST_F(AudioTest, TheSpeakerOpenedInBackgroundPlaysTheMusicAskedForEarlier) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    auto output = rt::sdl::OpenSpeakerInBackground();
    rt::BackgroundOutput& opening = *output;
    audio.SetOutput(std::move(output));
    audio.PlayMusic("title", 0.5f);

    ASSERT_TRUE(WaitFor([&] { return opening.IsOpen(); }));
    // IsOpen must turn true only once the waiting music has been started, or this check would come
    // too early.
    EXPECT_EQ(Mix_Playing(0), 1);
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME / 2);
    audio.StopAll();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST(Tone, IsQuietAndDependsOnTheName) {
    const std::vector<std::int16_t> pop = rt::MakeTone("pop", false);
    EXPECT_EQ(pop, rt::MakeTone("pop", false));
    EXPECT_NE(pop, rt::MakeTone("swap", false));
    // Samples reach up to 32767, so a peak between 1000 and 4000 is neither silent nor loud.
    EXPECT_GT(std::ranges::max(pop), 1000);
    EXPECT_LT(std::ranges::max(pop), 4000);
}

}  // namespace
}  // namespace lark::test
