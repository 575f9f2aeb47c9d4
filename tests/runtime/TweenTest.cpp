/*
 * Checks tweens by running frames of 1/60 s and comparing the object's values with worked-out
 * ones. Tweens move one shared object or ones made by the test, and callbacks record their text
 * together with the frame number, so a single list proves both order and timing. A tween is only
 * configured when it is made; it takes its starting value when its turn comes, which many of the
 * expected numbers rest on.
 */
#include "runtime/tween/Tween.h"

#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using rt::Ease;
using rt::GameObject;
using rt::Vec3;
using ::testing::ElementsAre;
namespace tween = rt::tween;

class TweenTest : public RuntimeTest {
protected:
    // Linear, so that expected positions follow from simple proportion.
    rt::Tween Slide(Vec3 to, float seconds) {
        return tween::LocalMove(object, to, seconds).SetEase(Ease::Linear);
    }
    std::function<void()> Note(std::string what) {
        // Copies the text but reads the frame number only when called, so a note tells when the
        // callback fired and not when it was made.
        return [this, what] { notes.push_back(what + rt::ToText(runtime().clock().frameCount())); };
    }

    // Initialized after the base class, whose runtime has to exist before an object can be
    // created.
    GameObject& object = GameObject::Create("mover");
    std::vector<std::string> notes;
};

TEST(EaseTest, KnownValues) {
    const struct {
        Ease ease;
        // Two points, mirrored around the middle, tell In, Out and InOut apart: InQuad gives 0.25
        // squared = 0.0625 where OutQuad gives 0.4375. The Back curves leave the range from 0 to 1
        // on purpose.
        float atQuarter, atThreeQuarters;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.75f},        {Ease::InSine, 0.0761f, 0.6173f},
        {Ease::OutSine, 0.3827f, 0.9239f},   {Ease::InOutSine, 0.1464f, 0.8536f},
        {Ease::InQuad, 0.0625f, 0.5625f},    {Ease::OutQuad, 0.4375f, 0.9375f},
        {Ease::InOutQuad, 0.125f, 0.875f},   {Ease::OutExpo, 0.8232f, 0.9945f},
        {Ease::InBack, -0.0641f, 0.1826f},   {Ease::OutBack, 0.8174f, 1.0641f},
        {Ease::OutBounce, 0.4727f, 0.9727f}, {Ease::InOutElastic, 0.012f, 0.988f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(rt::ApplyEase(c.ease, 0.25f), c.atQuarter, 1e-4);
        EXPECT_NEAR(rt::ApplyEase(c.ease, 0.75f), c.atThreeQuarters, 1e-4);
    }
}

TEST_F(TweenTest, StartsAfterItsDelayFromWhereTheObjectThenStandsAndEndsExactly) {
    int updates = 0;
    const rt::Tween slide = Slide({0.7f, 0, 0}, 0.5f)
                                .SetDelay(0.1f)
                                .OnUpdate([&] { ++updates; })
                                .OnComplete(Note("end"));
    RunFrames(5);
    // Moved during the delay, so the slide has to start from 0.1. At frame 21, 15 of its 30 frames
    // are done: 0.1 + 0.6 / 2 = 0.4.
    object.localPosition.x = 0.1f;
    RunFrames(16);
    EXPECT_NEAR(object.localPosition.x, 0.4f, 1e-5);

    RunFrames(30);
    EXPECT_EQ(object.localPosition.x, 0.7f);
    EXPECT_THAT(notes, ElementsAre("end36"));
    // Frames 6 to 36, both included: the frame in which the delay ends already counts as an
    // update.
    EXPECT_EQ(updates, 31);
    EXPECT_FALSE(slide.IsPlaying());
}

TEST_F(TweenTest, WorldMovesAccountForTheParentAndAnAxisMoveLeavesTheOthers) {
    GameObject& child = object.CreateChild("child");
    object.localPosition = {1, 1, 0};
    tween::MoveX(child, 5, 0.1f);
    tween::MoveY(child, -3, 0.2f);
    RunSeconds(0.2f);
    // The targets are in world space, so the parent's (1,1,0) is taken off: 5 - 1 = 4 and -3 - 1 =
    // -4. Both tweens run together without overwriting each other's axis.
    EXPECT_EQ(child.localPosition, (Vec3{4, -4, 0}));
}

TEST_F(TweenTest, ASequencePlaysItsPartsInTimeOrder) {
    // The first slide and the joined scale begin together, and the longer one sets the end at 0.2
    // s, frame 12, where the callback sits. The pause lasts until 0.3 s and the last slide until
    // 0.5 s, frame 30. Insert uses absolute time, so the turn falls in frame 3 without moving the
    // rest.
    rt::Sequence(this)
        .Append(Slide({1, 0, 0}, 0.1f).OnComplete(Note("moved")))
        .Join(tween::Scale(object, 2, 0.2f))
        .AppendCallback(Note("call"))
        .AppendInterval(0.1f)
        .Append(Slide({3, 0, 0}, 0.2f))
        .Insert(0.05f, tween::Rotate(object, 90, 0).OnComplete(Note("turned")))
        .OnComplete(Note("end"));
    rt::Sequence(this).OnComplete(Note("empty"));

    RunSeconds(0.4f);
    // At 0.4 s the second slide is half way from 1, where the first one ended, to 3.
    EXPECT_NEAR(object.localPosition.x, 2, 1e-4);
    RunSeconds(1);
    EXPECT_THAT(notes, ElementsAre("empty1", "turned3", "moved6", "call12", "end30"));
    EXPECT_EQ(object.localScale, Vec3::All(2));
}

TEST_F(TweenTest, ALoopStartsOverFromTheFirstValue) {
    rt::Sequence(this)
        .Append(Slide({6, 0, 0}, 0.1f))
        .AppendCallback(Note("lap"))
        .SetLoops(2)
        .OnComplete(Note("end"));
    RunFrames(7);
    // One frame into the second lap: 6 / 6 = 1. Had the lap taken its start from where the object
    // stood, x would remain at 6.
    EXPECT_NEAR(object.localPosition.x, 1, 1e-4);
    RunFrames(20);
    EXPECT_THAT(notes, ElementsAre("lap6", "lap12", "end12"));
}

TEST_F(TweenTest, EveryWayOfEndingEarlyLeavesTheValueAndSkipsTheCallback) {
    using End = std::function<void(const rt::Tween&, GameObject& target, GameObject& owner)>;
    // Each entry ends the move by another route: its handle, its target, its owner, or the
    // destruction of one of the two.
    const End ends[] = {
        [](auto& handle, auto&, auto&) { handle.Kill(); },
        [](auto&, auto& target, auto&) { tween::Kill(target); },
        [](auto&, auto&, auto& owner) { tween::Kill(owner); },
        [](auto&, auto& target, auto&) { target.DestroyNow(); },
        [](auto&, auto&, auto& owner) { owner.DestroyNow(); },
    };
    for (const End& end : ends) {
        const rt::Ref<GameObject> target = &GameObject::Create("target");
        GameObject& owner = GameObject::Create("owner");
        const rt::Tween move = tween::Move(*target, {1, 0, 0}, 1).SetOwner(&owner);
        move.OnComplete([this, move] { notes.push_back("completed"); });
        RunSeconds(0.5f);
        end(move, *target, owner);
        RunSeconds(1);
        // Empty in the case that destroys the target, which leaves no value to look at.
        if (target) {
            // Half of the time gives 0.75 and not 0.5, because no ease was set and the default one
            // slows towards the end.
            EXPECT_FLOAT_EQ(target->localPosition.x, 0.75f);
        }
    }
    EXPECT_THAT(notes, ElementsAre());
}

TEST_F(TweenTest, ASequenceOutlivesItsPartsTargetsButNotAKillFromInside) {
    const rt::Sequence sequence(this);
    sequence.Append(Slide({1, 0, 0}, 0.1f))
        .AppendCallback(Note("reached"))
        .AppendCallback([&] { sequence.Kill(); })
        .AppendCallback(Note("after the kill"))
        .OnComplete(Note("end"));
    // Gone before the first frame, yet the slide's share of time still passes, and the callback
    // after it comes in frame 6.
    object.DestroyNow();
    RunSeconds(1);
    EXPECT_THAT(notes, ElementsAre("reached6"));
}

TEST_F(TweenTest, AKillByTargetReachesIntoASequenceWhichGoesOn) {
    rt::Sequence(this).Append(Slide({1, 0, 0}, 0.1f)).OnComplete(Note("end"));
    RunFrames(3);
    // Stops only the part that moves this object, half way at 0.5. The sequence belongs to the
    // test and ends on schedule.
    tween::Kill(object);
    RunSeconds(1);
    EXPECT_NEAR(object.localPosition.x, 0.5f, 1e-4);
    EXPECT_THAT(notes, ElementsAre("end6"));
}

TEST_F(TweenTest, OfTwoTweensOnOnePropertyTheYoungerIsSeenAndBothComplete) {
    Slide({10, 0, 0}, 0.1f).OnComplete(Note("old"));
    // Both write the same position each frame; the younger one writes last, so its value is the
    // one that remains.
    Slide({-1, 0, 0}, 0.1f).OnComplete(Note("young"));
    RunSeconds(0.1f);
    EXPECT_EQ(object.localPosition.x, -1);
    EXPECT_THAT(notes, ElementsAre("old6", "young6"));
}

TEST_F(TweenTest, APathPassesItsWaypointsAtAnEvenSpeed) {
    tween::Path(object, {{2, 1, 0}, {4, 0, 0}}, 1).SetEase(Ease::Linear);
    for (int frame = 1; frame <= 60; ++frame) {
        const Vec3 before = object.position();
        RunFrames(1);
        // Each leg is 2.236 long in a straight line, so the mean is at least 4.472 / 60 = 0.0745 a
        // frame. The band from 0.073 to 0.079 leaves room for a slightly longer curve.
        EXPECT_NEAR(rt::Distance(before, object.position()), 0.076f, 0.003f) << frame;
        if (frame == 30) {
            EXPECT_LT(rt::Distance(object.position(), {2, 1, 0}), 1e-3);
        }
    }
    EXPECT_EQ(object.position(), (Vec3{4, 0, 0}));

    // A path of length zero, where an even speed cannot be worked out by dividing by the length;
    // the object must simply stay.
    tween::Path(object, {object.position()}, 0.1f);
    RunFrames(3);
    EXPECT_EQ(object.position(), (Vec3{4, 0, 0}));
}

TEST_F(TweenTest, APunchSwingsOutAndComesBack) {
    tween::PunchScale(object, Vec3::All(0.1f), 0.4f);
    RunSeconds(0.1f);
    // A quarter of the way through, the full punch is reached: 1 + 0.1. It then swings below 1 and
    // ends on exactly the first scale.
    EXPECT_NEAR(object.localScale.x, 1.1f, 1e-4);
    RunSeconds(0.1f);
    EXPECT_LT(object.localScale.x, 1);
    RunSeconds(0.2f);
    EXPECT_EQ(object.localScale, Vec3::All(1));
}

}  // namespace
}  // namespace lark::test
