/*
 * Covers the base classes of windows and effects: listing with the back key, the opening punch,
 * end actions and the return of effects to their pool. The fixture registers a template with
 * looping particles, so an effect ends by its duration or by a stop, not because the particles run
 * out. Tests read the outcome from a shared call counter, from the pool and from references that
 * turn false on destruction.
 */
#include "framework/ui/BackButtonHandler.h"
#include "framework/ui/UIEffectPlayer.h"
#include "framework/ui/UIObjectWithEffectBase.h"
#include "runtime/core/Pool.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

class Window : public UIObjectBackButtonBase {
public:
    void UIClose() override {
        // Counts the call and then forwards it, because the base class does the actual closing.
        ++closes;
        UIObjectBackButtonBase::UIClose();
    }
    rt::Delegate<> onCloseEvent() override { return {}; }

    int closes = 0;
};

class UIBasesTest : public RuntimeTest {
protected:
    UIBasesTest() {
        runtime().world().RegisterTemplate("Sparks", [](rt::GameObject& object) {
            auto& particles = object.Add<rt::Particles>();
            particles.loop = true;
            object.Add<UIEffectPlayer>().particle = &particles;
        });
    }

    rt::Ref<UIEffectPlayer> SpawnEffect(bool pooled = true) {
        auto* effect = pool.Spawn("Sparks")->Get<UIEffectPlayer>();
        // With pooled false, a stopped effect is destroyed instead of going back to the pool.
        effect->PoolSetting(pooled, false);
        return effect;
    }

    rt::Pool& pool = rt::Pool::Create("Effects");
    int calls = 0;
    const rt::Delegate<> count{this, [this] { ++calls; }};
};

TEST_F(UIBasesTest, AWindowIsOnTheBackKeysListOnlyWhileOpen) {
    auto& window = Spawn<Window>();
    window.UIOpen();
    window.UIOpen();
    BackButtonHandler::Instance()->ExecuteAll();
    // Opening twice lists the window once, so the back key closes it a single time.
    EXPECT_EQ(window.closes, 1);

    window.UIOpen();
    window.UIClose();
    BackButtonHandler::Instance()->ExecuteAll();
    // The second close is the direct one; the window has left the list by then and ExecuteAll adds
    // none.
    EXPECT_EQ(window.closes, 2);

    window.RegisterCloseButtonEvent({});
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("onCloseEvent == null"));
}

TEST_F(UIBasesTest, OpeningPunchesTheWindowAndReportsTheEndAtOnce) {
    auto& window = Spawn<UIObjectWithEffectBase>();
    window.eventOpenAnimationEnd = count;
    window.closeEffect = SpawnEffect();
    window.UIOpen();
    // The end is reported within UIOpen, while the punch is still enlarging the window a tenth of
    // a second later.
    EXPECT_EQ(calls, 1);
    RunSeconds(0.1f);
    EXPECT_GT(window.gameObject().localScale.x, 1);

    window.UIClose();
    RunSeconds(0.25f);
    EXPECT_TRUE(window.closeEffect->IsPlayingEffect());
    EXPECT_EQ(window.gameObject().localScale, rt::Vec3::All(1));
}

TEST_F(UIBasesTest, ANewEffectDropsTheEndActionOfTheOneBefore) {
    auto& window = Spawn<UIObjectWithEffectBase>();
    window.PlayEffect(SpawnEffect(), false, count);
    RunSeconds(0.5f);
    window.PlayEffect(SpawnEffect(), false, count);
    RunSeconds(0.9f);
    // The first effect would have ended at 1.0 seconds and the second, begun at 0.5, ends at 1.5.
    // At 1.4 no call has come, so the first action was dropped.
    EXPECT_EQ(calls, 0);
    RunSeconds(0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(UIBasesTest, AnEffectReturnsItselfAfterItsDurationEvenWhileEmitting) {
    const auto effect = SpawnEffect();
    EXPECT_EQ(effect->PlayEffect(true), 1);
    RunSeconds(0.9f);
    EXPECT_TRUE(pool.IsSpawned(effect->gameObject()));
    RunSeconds(0.1f);
    EXPECT_FALSE(pool.IsSpawned(effect->gameObject()));
}

TEST_F(UIBasesTest, AStoppedEffectIsReturnedOnceOrDestroyed) {
    const auto effect = SpawnEffect();
    effect->PlayEffect(true);
    effect->StopEffect();
    // The stopped effect is back in the pool, so the next spawn yields the same object, this time
    // not pooled. The two seconds pass the end of its first play, whose leftover timer must not
    // touch the object in its new use.
    ASSERT_EQ(SpawnEffect(false).get(), effect.get());
    RunSeconds(2);
    ASSERT_TRUE(effect);

    effect->StopEffect();
    RunFrames(1);
    EXPECT_FALSE(effect);
}

TEST_F(UIBasesTest, AParticlePlayerGoesBackOnceItsParticlesStop) {
    rt::GameObject& object = SpawnEffect()->gameObject();
    auto& player = object.Add<UIParticlePlayer>();
    player.MainParticle = object.Get<rt::Particles>();
    player.CreatedFromPool = true;
    player.Play();
    // The particles loop, so after two seconds the player is still acting and it takes SoftStop to
    // end it.
    RunSeconds(2);
    EXPECT_TRUE(player.Acting);

    player.SoftStop();
    RunFrames(1);
    EXPECT_FALSE(player.Acting);
    EXPECT_FALSE(pool.IsSpawned(object));
}

}  // namespace
}  // namespace lark::test
