// Game code that calls back into the runtime from hooks, callbacks and destructors.

#include "runtime/core/Scenes.h"
#include "runtime/tween/Tween.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using rt::GameObject;
using ::testing::ElementsAre;
namespace tween = rt::tween;

using Action = std::function<void()>;
using Guard = std::shared_ptr<void>;

// Runs the action when its last copy goes.
Guard OnRelease(Action action) {
    // The pointer is null, but the shared_ptr still owns it, so the deleter runs once when the
    // last copy goes.
    return {nullptr, [action](void*) { action(); }};
}

// Taken by value, so the guard lives in the coroutine's frame and goes when that frame is
// destroyed.
rt::Routine CoHold([[maybe_unused]] Guard guard) {
    co_await rt::WaitSeconds(100);
}

// The ways in which the runtime holds on to something for an owner.
using Hold = void (*)(rt::Owner, Guard);
// Each entry keeps a copy of the guard for 100 seconds, far longer than these tests run, so it is
// let go because its owner or the runtime ends. The lambdas capture nothing, which lets them turn
// into plain function pointers.
constexpr Hold kHolds[] = {
    [](rt::Owner owner, Guard guard) { rt::After(owner, 100, [guard] {}); },
    [](rt::Owner owner, Guard guard) { rt::StartRoutine(owner, CoHold(guard)); },
    [](rt::Owner owner, Guard guard) { tween::Custom(owner, 100, [guard](float) {}); },
    [](rt::Owner owner, Guard guard) {
        rt::Sequence(owner).AppendInterval(100).AppendCallback([guard] {});
    },
};

struct Hooks : rt::Behaviour {
    Action onAwake, onDisable, onDestroy;
    std::vector<std::string> calls;

    // Notes the name after the action has run, so a hook called from within the action comes
    // first: an OnEnable inside Awake would read enable, awake.
    void Call(const Action& action, const char* name) {
        if (action) action();
        calls.push_back(name);
    }
    void Awake() override { Call(onAwake, "awake"); }
    void OnEnable() override { Call({}, "enable"); }
    void OnDisable() override { Call(onDisable, "disable"); }
    void OnDestroy() override { Call(onDestroy, "destroy"); }
};

using ReentrancyTest = RuntimeTest;

TEST_F(ReentrancyTest, WhatIsHeldForAnOwnerGoesWhileTheOwnersMemoryIsStillThere) {
    for (const Hold hold : kHolds) {
        GameObject& owner = GameObject::Create("owner");
        std::string seen;
        // Reads the name from the owner itself, so the guard has to go before the owner's memory
        // does.
        hold(&owner, OnRelease([&] { seen = owner.name; }));
        owner.Destroy();
        RunFrames(1);
        ASSERT_EQ(seen, "owner");
    }
}

TEST_F(ReentrancyTest, ADestructorOfCapturedStateMaySetTimersAndTweens) {
    for (const Hold hold : kHolds) {
        int calls = 0;
        GameObject& owner = GameObject::Create("owner");
        hold(&owner, OnRelease([&] {
            tween::Kill(*this);
            // 50 timers and 50 empty sequences make the 100 calls expected below. They belong to
            // the test, not to the object being destroyed, so they must all run.
            for (int i = 0; i < 50; ++i) {
                rt::OnNextFrame(this, [&] { ++calls; });
                rt::Sequence(this).OnComplete([&] { ++calls; });
            }
        }));
        hold(nullptr, nullptr);
        owner.DestroyNow();
        RunFrames(3);
        EXPECT_EQ(calls, 100);
    }
}

TEST_F(ReentrancyTest, ARuntimeAlsoEndsWhatIsStartedWhileItEnds) {
    for (const Hold hold : kHolds) {
        bool destroyed = false;
        const Action makeObject = [&] {
            GameObject::Create("late").Add<Hooks>().onDestroy = [&] { destroyed = true; };
        };
        // Two levels deep: the end of the runtime drops the first guard, which sets up a second
        // hold, whose guard makes an object when it is dropped. That object must be destroyed
        // before Restart returns.
        hold(nullptr, OnRelease([&] { hold(nullptr, OnRelease(makeObject)); }));
        Restart();
        EXPECT_TRUE(destroyed);
    }
}

TEST_F(ReentrancyTest, AwakeReturnsBeforeOnEnableAndOnDisableComesBeforeOnDestroy) {
    GameObject& object = GameObject::Create("object");
    // Switched off first, so that the components wake in SetActive(true), when their actions are
    // in place.
    object.SetActive(false);
    Hooks& first = object.Add<Hooks>();
    Hooks& second = object.Add<Hooks>();
    // Destroys the object in the middle of being switched off. The second component must still
    // hear disable once, and before destroy.
    first.onDisable = [&] { object.DestroyNow(); };
    second.onAwake = [&] { second.SetEnabled(true); };

    object.SetActive(true);
    object.SetActive(false);

    EXPECT_THAT(second.calls, ElementsAre("awake", "enable", "disable", "destroy"));
}

TEST_F(ReentrancyTest, AnObjectThatADestroyHookSetsLooseStillGoesWithItsScene) {
    const rt::Ref<GameObject> piece = &GameObject::Create("piece");
    GameObject& pool = GameObject::Create("pool");
    // Moves the piece from the board to the pool while the scene is being taken down, so the piece
    // must be found wherever it hangs by then.
    Spawn<Hooks>().onDestroy = [&] { piece->SetParent(&pool); };
    piece->SetParent(&GameObject::Create("board"));
    runtime().scenes().Register("Empty", [] {});

    runtime().scenes().LoadNow("Empty");

    EXPECT_FALSE(piece);
}

TEST_F(ReentrancyTest, ACallbackThatDestroysTheOwnerIsTheLastToRun) {
    using Play = std::function<void(GameObject & owner, Action destroy, Action after)>;
    const Play plays[] = {
        [](auto& owner, auto destroy, auto after) {
            rt::Sequence(&owner).OnUpdate(destroy).OnUpdate(after);
        },
        [](auto& owner, auto destroy, auto after) {
            rt::Sequence(&owner).OnComplete(destroy).OnComplete(after);
        },
        [](auto& owner, auto destroy, auto after) {
            // The inner sequence has no owner of its own; it must stop because the owner of the
            // outer one is gone.
            rt::Sequence(&owner).Append(
                rt::Sequence(nullptr).AppendCallback(destroy).AppendCallback(after));
        },
    };
    for (const Play& play : plays) {
        GameObject& owner = GameObject::Create("owner");
        const rt::Ref<GameObject> watched = &owner;
        const Action destroy = [&] { owner.DestroyNow(); };
        play(owner, destroy, [&] { ADD_FAILURE() << "case " << &play - plays; });
        RunFrames(1);
        // Proves that destroy did run, since a callback list that never started would report no
        // failure either.
        EXPECT_FALSE(watched);
    }
}

TEST_F(ReentrancyTest, AnUpdateCallbackKeepsItsStateAndMayAddAnother) {
    std::vector<int> seen;
    const rt::Tween wait = tween::Custom(this, 1, nullptr);
    // The count lives in the callback, so 1, 2, 3 shows that the same copy runs in each frame. The
    // callback added in the second frame first runs in the third, after the older one.
    wait.OnUpdate([&, count = 0]() mutable {
        seen.push_back(++count);
        if (count == 2) wait.OnUpdate([&] { seen.push_back(0); });
    });
    RunFrames(3);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3, 0));
}

TEST_F(ReentrancyTest, ATweenThatHasEndedTakesNothingMore) {
    GameObject& owner = GameObject::Create("owner");
    const rt::Tween orphan = tween::Custom(nullptr, 1, nullptr).SetOwner(&owner);
    owner.DestroyNow();
    EXPECT_FALSE(orphan.SetOwner(this).IsPlaying());

    // An empty sequence is over within a frame, so it has already ended when late is offered to
    // it.
    const rt::Sequence over(this);
    RunFrames(1);
    const Guard guard = std::make_shared<int>();
    const rt::Tween late = tween::Custom(this, 1, [guard](float) { ADD_FAILURE(); });
    over.Append(late).OnComplete([over, guard] {});
    EXPECT_FALSE(late.IsPlaying());
    RunFrames(1);
    // Only the local copy is left. Neither the function of late nor the OnComplete callback, which
    // holds a handle to its own sequence, has been kept.
    EXPECT_EQ(guard.use_count(), 1);
}

}  // namespace
}  // namespace lark::test
