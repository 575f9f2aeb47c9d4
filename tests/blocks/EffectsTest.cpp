/*
 * Checks how effects are played, timed, moved and handed out. One fixture builds a lone effect
 * player with a single clip and counts its completion calls; the flight tests send an object along
 * a path and compare positions; the factory fixture lays a two-piece board and borrows effects for
 * it. The tests advance time themselves with RunFrames, RunSeconds or RunUntil and read a second
 * as 60 frames unless they set another rate, so 0.4 s is 24 frames. Errors provoked on purpose are
 * taken with TakeErrors and compared.
 */
#include <set>

#include "blocks/effects/BezierMoveTween.h"
#include "blocks/effects/BlockIconChanger.h"
#include "blocks/effects/EffectDB.h"
#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "blocks/effects/Follower.h"
#include "runtime/art/PlaceholderAtlas.h"
#include "runtime/core/World.h"
#include "runtime/render/Animator.h"
#include "runtime/render/Painter.h"
#include "runtime/render/SpriteRenderer.h"
#include "tests/support/BoardTest.h"

namespace lark::test {
namespace {

using rt::GameObject;
using rt::Vec3;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class EffectPlayerTest : public RuntimeTest {
protected:
    // An effect whose only clip, that of the trigger "Boom", is 1.2 s long.
    template <class Player>
    Player& Make(EffectPlayer::Times endTimes) {
        // The clip and the end-time table are both set inside the builder callback, because the
        // player checks the one against the other when it wakes: a listed trigger without a clip
        // already fails there.
        return *rt::World::Current()
                    .Instantiate("FX_Test",
                                 [&](GameObject& effect) {
                                     effect.Add<rt::Animator>().clips = {{"FX_Boom", 1.2f, "Boom"}};
                                     effect.Add<Player>().triggerAndEndTimeDic = endTimes;
                                 })
                    .template Get<Player>();
    }

    Effector& MakeCounting(float endTime) {
        auto& effector = Make<Effector>({{"Boom", endTime}});
        // The listener stays on the player after a call, so two plays that run out add two to the
        // count.
        effector.AddOnCompleteListener([this] { ++calls; });
        return effector;
    }

    int FramesUntilCall() {
        int frames = 0;
        // The count goes back to zero first, so earlier calls do not matter. The result includes
        // the frame in which the call came. The limit of 1000 frames ends the loop when a callback
        // is lost.
        for (calls = 0; calls == 0 && frames < 1000; ++frames) RunFrames(1);
        return frames;
    }

    int calls = 0;
};

TEST_F(EffectPlayerTest, EndTimeCutsAClipShortButNeverStretchesIt) {
    // The clip lasts 1.2 s, which is 72 frames. An end time of 5 s lies beyond the clip and
    // changes nothing, just like kWholeClip, while 0.4 s ends the play after 24 frames.
    for (const auto& [endTime, frames] :
         {std::pair{5.0f, 72}, {Effector::kWholeClip, 72}, {0.4f, 24}}) {
        MakeCounting(endTime).Play("Boom");
        EXPECT_EQ(FramesUntilCall(), frames) << endTime;
    }
}

TEST_F(EffectPlayerTest, PlaysForItsDurationWithoutATriggerAndWaitsOutADelay) {
    Effector& effector = MakeCounting(0.4f);
    // Without a trigger there is no entry to look up in the end-time table, so `duration` decides:
    // 0.5 s is 30 frames.
    effector.duration = 0.5f;
    effector.Play();
    EXPECT_EQ(FramesUntilCall(), 30);

    effector.Stop();
    effector.Play("Boom", 1);
    // The delay of 1 s takes 60 frames, and the 0.4 s for "Boom" are counted from its end, not
    // from the call of Play.
    EXPECT_EQ(FramesUntilCall(), 60 + 24);
    const auto* animator = effector.gameObject().Get<rt::Animator>();
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(animator->lastTrigger(), "Boom");
}

TEST_F(EffectPlayerTest, EveryPlayCallsWhoeverListensWhenItsTimeRunsOut) {
    Effector& effector = MakeCounting(0.4f);
    effector.Play("Boom");
    effector.Play("Boom");
    // Neither the second Play nor switching the object off cancels a call that is already due, so
    // both plays are still counted.
    effector.gameObject().SetActive(false);
    RunSeconds(1);
    EXPECT_EQ(calls, 2);

    effector.Play("Boom");
    // The listener goes after Play but before the 0.4 s are over. Who gets called is settled when
    // the time runs out, so the count stays at 2.
    effector.RemoveListener();
    RunSeconds(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(EffectPlayerTest, UnknownTriggerIsAnErrorAndCompletesOnTheNextFrame) {
    MakeCounting(0.4f).Play("Fizzle");
    // Even on an error the completion does not come from inside Play; the caller has its call
    // behind it before the callback runs.
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(FramesUntilCall(), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Fizzle")));
}

TEST_F(EffectPlayerTest, ListedTriggerWithoutAClipFailsTheWakeUp) {
    // Guarded lets the test go on after the failed wake-up, so that both messages can be read in
    // the order they were logged.
    rt::Guarded([this] { Make<Effector>({{"Fizzle", 1}}); });
    EXPECT_THAT(TakeErrors(),
                ElementsAre("It's not match trigger of Animation name in Effector Class",
                            HasSubstr("there is no clip by trigger Fizzle")));
}

TEST_F(EffectPlayerTest, ByTimerCallsEachCallbackExactlyOnce) {
    auto& effector = Make<EffectorByTimer>({{"Boom", 0.4f}});
    std::string order;
    effector.Play("Boom", [&] { order += 'a'; });
    // "a" is due at 0.4 s, and "b", started at 0.3 s, at 0.7 s. At 0.6 s just "a" has run: the
    // second Play has neither dropped nor delayed it.
    RunSeconds(0.3f);
    effector.Play("Boom", [&] { order += 'b'; });
    RunSeconds(0.3f);
    EXPECT_EQ(order, "a");
    RunSeconds(1);
    // Both callbacks are used up by now, so one more completion must find nothing to call.
    effector.OnEffectComplete();
    EXPECT_EQ(order, "ab");
}

using FlightTest = RuntimeTest;

// A UFO's line must land before the UFO sets off what the lines reached, whatever the frame rate.
TEST_F(FlightTest, FollowerTakesItsTimeInRealTimeAtAnyFrameRateAndStaysOnItsTarget) {
    // With a scaled clock, a follower that counted game time would arrive after 0.3 / 1.3 = 0.23
    // s, which the tolerance below rejects at 60 and 144 frames a second.
    runtime().clock().timeScale = 1.3f;
    GameObject& start = GameObject::Create("Start");
    GameObject& target = GameObject::Create("Target");
    target.localPosition = {100, 0, 0};
    auto& follower = Spawn<Follower>();
    const Vec3& position = follower.gameObject().localPosition;
    int arrivals = 0;
    for (const int fps : {20, 30, 60, 144}) {
        SCOPED_TRACE(fps);
        runtime().clock().virtualFrameRate = fps;
        // Switching off and on makes the follower forget its last target, so that it flies the
        // whole way again at the next rate.
        follower.gameObject().SetActive(false);
        follower.gameObject().SetActive(true);
        arrivals = 0;
        follower.SetTarget(&start, &target, 0.3f, 0, [&] { ++arrivals; });
        const double startedAt = runtime().clock().realTimeSinceStartup();
        ASSERT_TRUE(RunUntil([&] { return arrivals > 0; }, 1000));
        // Arrival can be seen only at a frame's edge, so two frames are allowed: 0.1 s at 20
        // frames a second, about 0.014 s at 144.
        EXPECT_NEAR(runtime().clock().realTimeSinceStartup() - startedAt, 0.3, 2.0 / fps);
        EXPECT_EQ(position.x, 100);
    }
    runtime().clock().virtualFrameRate = 60;
    // After landing, the follower keeps taking over the target's position, but it does not report
    // a second arrival.
    target.localPosition.x = 50;
    RunFrames(2);
    EXPECT_EQ(position.x, 50);
    EXPECT_EQ(arrivals, 1);

    // Out of the pool again, it waits for a target and then starts from the beginning.
    follower.gameObject().SetActive(false);
    follower.gameObject().SetActive(true);
    target.localPosition.x = 70;
    RunFrames(1);
    EXPECT_EQ(position.x, 50);
    follower.SetTarget(&start, &target, 0.25f, 0, {});
    // The first frame puts it on the start at x 0; it does not carry on from the 50 where it was
    // left.
    RunFrames(1);
    EXPECT_EQ(position.x, 0);
}

TEST_F(FlightTest, BezierBowsToTheChosenSideInWorldOrLocalSpace) {
    GameObject& parent = GameObject::Create("Parent");
    parent.localPosition = {10, 0, 0};
    auto& world = parent.CreateChild("World").Add<BezierMoveTween>();
    auto& local = parent.CreateChild("Local").Add<BezierMoveTween>();
    // The parent stands at x 10, so this moves the child to the world's origin, where its path
    // begins. The other child stays at the parent's origin and counts its path from there.
    world.gameObject().SetPosition({});
    int arrivals = 0;
    world.PlayBezier(
        {}, {4, 0, 0}, 1, 1, [&] { ++arrivals; }, 0.5f, true);
    local.PlayLocalBezier({}, {4, 0, 0}, 1, 1, {}, 0.5f, false);

    RunFrames(30);
    // Half of the one second has passed, so x is halfway and the bow is at its full height of 1.
    // `true` bows towards positive y and `false` towards negative y; the local path has the
    // parent's 10 added, hence (12, -1, 0).
    EXPECT_LT(rt::Distance(world.gameObject().position(), {2, 1, 0}), 0.05f);
    EXPECT_LT(rt::Distance(local.gameObject().position(), {12, -1, 0}), 0.05f);
    RunFrames(30);
    EXPECT_TRUE(rt::NearlyEqual(world.gameObject().position(), {4, 0, 0}));
    EXPECT_EQ(arrivals, 1);
}

TEST_F(FlightTest, BezierToItsOwnStartOnlyWaits) {
    auto& mover = Spawn<BezierMoveTween>();
    bool arrived = false;
    // Equal ends give no direction to bow across. The mover does not even jump to (3, 3, 0), but
    // the callback still waits its 0.5 s, or 30 frames.
    mover.PlayBezier({3, 3, 0}, {3, 3, 0}, 1, 0.5f, [&] { arrived = true; });
    RunFrames(29);
    EXPECT_FALSE(arrived);
    RunFrames(1);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(mover.gameObject().localPosition, Vec3{});
}

class EffectFactoryTest : public BoardTest {
protected:
    // Slot(0, 0) holds a plain block and Slot(1, 0) a rocket whose path crosses it.
    EffectFactoryTest() { Build("b1 R1_b2"); }
    static EffectFactory& effects() { return *EffectFactory::Instance(); }
};

TEST_F(EffectFactoryTest, HandsOutEveryTemplateAndTakesItBack) {
    for (const auto& [name, build] : EffectDB::effectPrefabList()) {
        GameObject* effect = effects().GetEffectByName(name);
        ASSERT_TRUE(effect) << name;
        // Since each effect goes back before the next is taken, this check and the one after the
        // return speak for a single template.
        EXPECT_FALSE(effects().NoRemainEffect());
        effects().ReturnEffect(effect);
        EXPECT_FALSE(effect->activeSelf());
        EXPECT_TRUE(effects().NoRemainEffect());
    }
}

TEST_F(EffectFactoryTest, EveryEffectDrawsPicturesThatExistAndARocketItsOwnColours) {
    struct SpriteNames : rt::Painter {
        void DrawSprite(const rt::Placement&, const rt::Sprite& sprite, rt::Color) override {
            // A picture is looked up the first time its name is drawn; an unknown one shows in the
            // log that the last expectation reads.
            if (names.insert(sprite.name).second) rt::art::PlaceholderFor(sprite);
        }
        void Clear(rt::Color) override {}
        void SetClip(const std::optional<rt::Rect>&) override {}
        void DrawBox(const rt::Placement&, float, rt::Color) override {}
        void DrawText(const rt::Placement&, const std::string&, const rt::TextStyle&,
                      rt::Color) override {}
        std::set<std::string> names;
    } drawn;

    // The rocket goes off first and clears the plain block from its slot, so a "b1" drawn later
    // does not come from that slot. The loop below leaves its effects out so that the scene draws
    // them.
    Slot(1, 0).OnMatching();
    RunSeconds(0.1f);
    ASSERT_TRUE(Slot(0, 0).IsEmpty());
    for (const auto& [name, build] : EffectDB::effectPrefabList()) effects().GetEffectByName(name);
    rt::DrawScene(drawn);

    EXPECT_THAT(drawn.names, testing::IsSupersetOf({"R1_b2", "b1"}));
    EXPECT_FALSE(Logged("Unknown sprite"));
}

TEST_F(EffectFactoryTest, LevelFinishPutsAwayWhatIsStillOut) {
    GameObject* effect = effects().PlaceEffect("FX_Splash", Slot(0, 0).gameObject());
    effects().LevelFinish();
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(effect->parent()->name, "Effect");
}

TEST_F(EffectFactoryTest, UnknownEffectStillCompletes) {
    bool completed = false;
    // Whoever waits for an effect must be able to go on even if its name is unknown, so the
    // callback still comes, along with an error that gives the name.
    effects().PlayEffect("FX_Nothing", "Go", Slot(0, 0).gameObject(), {},
                         [&] { completed = true; });
    RunFrames(1);
    EXPECT_TRUE(completed);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("FX_Nothing")));
}

TEST_F(EffectFactoryTest, IconChangersCopyTheBlocksPictures) {
    const auto newIcon = [this] { return &Spawn<rt::SpriteRenderer>(); };
    BlockAt(0, 0).ChangeLayer("Block", 2);
    auto& highlight = Spawn<BlockIconChanger>();
    highlight.icon = newIcon();
    highlight.SetIcon(BlockAt(0, 0));
    EXPECT_EQ(highlight.icon->sprite.name, "b1");
    EXPECT_EQ(highlight.icon->sortingLayer, "Block");
    EXPECT_EQ(highlight.icon->sortingOrder, 2);
    EXPECT_EQ(highlight.icon->gameObject().localPosition, (Vec3{0, 0, -0.1f}));

    auto& merge = Spawn<TntRocketMergeEffectBlockChangeIcon>();
    merge.block1Icons = {newIcon()};
    merge.block2Icons = {newIcon()};
    merge.rocketSpritesRenderes = {newIcon(), newIcon()};
    merge.SetIcons(BlockAt(0, 0), BlockAt(1, 0));
    merge.SetRocketIcons(BlockAt(1, 0));
    EXPECT_EQ(merge.block1Icons[0]->sprite.name, "b1");
    EXPECT_EQ(merge.block2Icons[0]->sprite.name, "R1_b2");
    // Checking the second renderer shows that the whole list is filled, not just its first entry.
    EXPECT_EQ(merge.rocketSpritesRenderes[1]->sprite.name, "R1_b2");
}

}  // namespace
}  // namespace lark::test
