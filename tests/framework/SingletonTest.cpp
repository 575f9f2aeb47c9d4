/*
 * Checks the lifetime of a singleton component: made on first use and kept across scene loads,
 * adopted from the scene if one is there, and refused from quitting until a restart.
 */
#include "framework/core/Singleton.h"

#include "runtime/core/Scenes.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {

// Stays outside the unnamed namespace, since the qualified type name becomes the name of the
// created object and is compared below.
class Lighthouse : public Singleton<Lighthouse> {};

namespace {

class SingletonTest : public RuntimeTest {
protected:
    void LoadAnotherScene() {
        runtime().scenes().Register("Other", [] {});
        runtime().scenes().LoadNow("Other");
    }
};

TEST_F(SingletonTest, IsCreatedOnFirstUseAndSurvivesSceneLoads) {
    EXPECT_FALSE(Lighthouse::HasInstance());
    const rt::Ref<Lighthouse> first = Lighthouse::Instance();
    EXPECT_EQ(first->gameObject().name, "lark::test::Lighthouse");

    LoadAnotherScene();
    EXPECT_TRUE(Lighthouse::HasInstance());
    EXPECT_EQ(Lighthouse::Instance(), first.get());
}

TEST_F(SingletonTest, OneFoundInTheSceneGoesWithItsScene) {
    auto& first = Spawn<Lighthouse>();
    auto& second = Spawn<Lighthouse>();
    // The first request adopts the older of the two, and destroying the other changes nothing. An
    // adopted instance still belongs to its scene and is destroyed with it.
    EXPECT_EQ(Lighthouse::Instance(), &first);

    second.gameObject().DestroyNow();
    EXPECT_EQ(Lighthouse::Instance(), &first);

    LoadAnotherScene();
    EXPECT_TRUE(Lighthouse::IsDestroyed());
}

TEST_F(SingletonTest, IsRefusedFromQuittingUntilTheNextRun) {
    Lighthouse::Instance();
    runtime().Quit();
    EXPECT_FALSE(Lighthouse::HasInstance());
    EXPECT_EQ(Lighthouse::Instance(), nullptr);
    EXPECT_TRUE(Logged("Lighthouse [Singleton] is already destroyed. Returning null."));

    Restart();
    EXPECT_NE(Lighthouse::Instance(), nullptr);
}

}  // namespace
}  // namespace lark::test
