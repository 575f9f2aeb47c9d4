/*
 * Drives two screen effects through simulated taps, then checks rt::Distort directly on small
 * images. The tap tests hold the pointer down for exactly one frame and read the numbers the
 * effect has left in its material. The last test hands hand-built materials to Distort, which
 * picks its distortion by the material's name.
 */
#include "blocks/effects/PostProcessors.h"

#include <vector>

#include "runtime/input/Input.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using PostProcessorsTest = RuntimeTest;

TEST_F(PostProcessorsTest, ATapSetsTheRippleWhereItWasAndItFadesByATenthAFrame) {
    auto& ripple = Spawn<RipplePostProcessor>();
    rt::Input& input = rt::Input::Current();
    input.PressPointer({120, 300});
    RunFrames(1);
    input.ReleasePointer();
    EXPECT_EQ(ripple.RippleMaterial.GetFloat("_Amount"), 50);
    EXPECT_EQ(ripple.RippleMaterial.GetFloat("_CenterX"), 120);
    EXPECT_EQ(ripple.RippleMaterial.GetFloat("_CenterY"), 300);
    // Each frame keeps nine tenths: 50 * 0.9^21 is about 5.47 and 50 * 0.9^22 about 4.92, so the
    // 22nd frame is the first below 5.
    RunFrames(21);
    EXPECT_GT(ripple.RippleMaterial.GetFloat("_Amount"), 5);
    RunFrames(1);
    EXPECT_LT(ripple.RippleMaterial.GetFloat("_Amount"), 5);
}

TEST_F(PostProcessorsTest, ATapStartsTheShockWaveInTheMiddleAndItTakesEightSecondsToGrow) {
    auto& wave = Spawn<WaveExplosionPostProcessing>();
    rt::Input& input = rt::Input::Current();
    // The tap is near a corner to show that its place does not matter: the centre stays 0.5.
    input.PressPointer({10, 10});
    RunFrames(1);
    input.ReleasePointer();
    EXPECT_NEAR(wave.radius(), -0.2f, 0.005);  // Its first step is in the same frame.
    EXPECT_EQ(wave.mat.GetFloat("_CenterX"), 0.5f);
    // From -0.2 to 0.6 in eight seconds is 0.1 a second: about 0.58 here, 0.62 after the next 0.4
    // s.
    RunSeconds(7.8f);
    EXPECT_LT(wave.radius(), 0.6f);
    RunSeconds(0.4f);
    EXPECT_GE(wave.radius(), 0.6f);
    EXPECT_EQ(wave.mat.GetFloat("_Radius"), wave.radius());
}

TEST(DistortTest, RippleAndWaveMovePixelsAndAnythingElseLeavesThemAlone) {
    constexpr int kSide = 64;
    std::vector<std::uint32_t> image(kSide * kSide);
    // Each pixel holds its own index, so a pixel taken from elsewhere always shows.
    for (std::size_t i = 0; i < image.size(); ++i) image[i] = static_cast<std::uint32_t>(i);
    const std::vector<std::uint32_t> original = image;

    rt::Material none{"none", {{"_Amount", 50}}};
    rt::Distort(image, kSide, kSide, none);
    EXPECT_EQ(image, original);

    rt::Material wave{"wave", {{"_CenterX", 0.5f}, {"_CenterY", 0.5f}, {"_Radius", -0.2f}}};
    rt::Distort(image, kSide, kSide, wave);
    EXPECT_EQ(image, original);  // The ring has not reached the screen yet.
    wave.SetFloat("_Radius", 0.25f);
    rt::Distort(image, kSide, kSide, wave);
    EXPECT_NE(image, original);
    EXPECT_EQ(image[0], original[0]);  // Far from the ring.

    image = original;
    rt::Material ripple{"ripple", {{"_CenterX", 32}, {"_CenterY", 32}, {"_Amount", 50}}};
    rt::Distort(image, kSide, kSide, ripple);
    EXPECT_NE(image, original);
    // A short image is left alone rather than read past its end.
    std::vector<std::uint32_t> small(10, 7);
    rt::Distort(small, kSide, kSide, ripple);
    EXPECT_EQ(small, std::vector<std::uint32_t>(10, 7));
}

}  // namespace
}  // namespace lark::test
