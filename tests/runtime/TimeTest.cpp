/*
 * Checks when game code runs in time: fixed steps, timers and routines, mostly on a virtual clock
 * that advances exactly 1/60 s a frame, and once on the wall clock. Callbacks note the frame
 * number they ran in, so expectations are lists of frames rather than measured times. The small
 * routines of the fixture are combined by the tests and run until their first wait as soon as they
 * are started.
 */
#include <thread>

#include "runtime/core/Error.h"
#include "runtime/time/Routine.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Has no behaviour of its own; it serves as an owner that tests can destroy or deactivate.
struct Host : rt::Behaviour {};

class TimeTest : public RuntimeTest {
protected:
    rt::Clock& clock() { return runtime().clock(); }
    void NoteFrame() { frames.push_back(clock().frameCount()); }

    rt::Routine CoNoteAfter(float seconds) {
        co_await rt::WaitSeconds(seconds);
        NoteFrame();
    }

    // Expected frames: 0 at the start, 1 after the single frame, 31 after half a second, 31 again
    // because a condition that already holds costs no frame, and 40.
    rt::Routine CoEveryKindOfWait() {
        NoteFrame();
        co_await rt::WaitFrame();
        NoteFrame();
        co_await CoNoteAfter(0.5f);
        co_await rt::WaitUntil([] { return true; });
        NoteFrame();
        co_await rt::WaitUntil([this] { return clock().frameCount() == 40; });
        NoteFrame();
        const auto steps = clock().fixedStepCount();
        co_await rt::WaitFixedStep();
        EXPECT_EQ(clock().fixedStepCount(), steps + 1);
        // Code resumed by a fixed step sees the step's length as its delta time, not the frame's.
        EXPECT_EQ(clock().deltaTime(), clock().fixedDeltaTime);
    }

    rt::Routine CoDoThenWait(std::function<void()> action) {
        action();
        co_await CoNoteAfter(0);
    }

    rt::Routine CoAwait(rt::Routine inner) {
        co_await inner;
        NoteFrame();
    }

    std::vector<std::int64_t> frames;
};

TEST_F(TimeTest, TheVirtualClockIsExactToTheFrame) {
    clock().timeScale = 1.3f;
    clock().fixedDeltaTime = 0.0167f;
    const auto utcBefore = clock().UtcNow();

    std::vector<std::int64_t> stepsPerFrame;
    for (int i = 0; i < 7; ++i) {
        const auto before = clock().fixedStepCount();
        RunFrames(1);
        stepsPerFrame.push_back(clock().fixedStepCount() - before);
    }
    // A frame adds 1.3/60 = 0.02167 s of game time. After three frames that is 0.065, room for 3
    // steps of 0.0167; after four it is 0.0867, room for 5, hence the first 2.
    EXPECT_THAT(stepsPerFrame, ElementsAre(1, 1, 1, 2, 1, 1, 2));

    // Makes 600 frames in all: 10 s of real time, compared without tolerance, and 13 s of game
    // time, which holds 778 whole steps.
    RunFrames(593);
    EXPECT_EQ(clock().realTimeSinceStartup(), 10.0);
    EXPECT_EQ(clock().UtcNow() - utcBefore, std::chrono::seconds(10));
    EXPECT_NEAR(clock().time(), 13.0, 1e-6);
    EXPECT_FLOAT_EQ(clock().deltaTime(), 1.3f / 60);
    EXPECT_EQ(clock().fixedStepCount(), 778);
}

TEST_F(TimeTest, TheWallClockPacesFramesAndDoesNotLeapAfterAStall) {
    // Set before the restart, so that the new runtime comes up with this clock.
    config.clock = rt::ClockMode::Wall;
    Restart();
    clock().targetFrameRate = 100;
    RunFrames(6);
    // Six frames at 100 a second have at least five gaps of 10 ms between them. Only a lower bound
    // is checked, since a busy machine may take longer.
    EXPECT_GE(clock().realTimeSinceStartup(), 0.05);

    clock().timeScale = 2;
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    RunFrames(1);
    EXPECT_GE(clock().realTimeSinceStartup(), 0.2);
    // Real time counts the whole stall, but the frame's delta is limited to 0.1 s before scaling:
    // 0.2 instead of at least 0.3.
    EXPECT_FLOAT_EQ(clock().deltaTime(), 0.2f);
}

TEST_F(TimeTest, TimersCountGameTime) {
    const struct {
        float scale, seconds;
        int frame;
    } cases[] = {{1, 0, 1}, {1, 0.1f, 6}, {1, 4, 240}, {1.3f, 0.02f, 1}, {1.3f, 1.3f, 60}};
    for (const auto& c : cases) {
        Restart();
        frames.clear();
        clock().timeScale = c.scale;
        rt::After(this, c.seconds, [this] { NoteFrame(); });
        RunFrames(300);
        EXPECT_THAT(frames, ElementsAre(c.frame)) << c.seconds << " s at " << c.scale;
    }
}

TEST_F(TimeTest, TimersOfOneFrameFireByDueTimeThenByAge) {
    std::string order;
    rt::TaskHandle cancelled;
    // All four fall due within the first frame of 16.7 ms. The youngest is due first, and b and c
    // tie, so age decides between them.
    rt::After(this, 0.010f, [&] { order += 'b'; });
    rt::After(this, 0.010f, [&] { order += 'c'; });
    cancelled = rt::After(this, 0.012f, [&] { order += '!'; });
    rt::After(this, 0.005f, [&] {
        order += 'a';
        // Cancels a timer that is already due in this frame but has not had its turn.
        cancelled.Cancel();
        rt::OnNextFrame(this, [&] { order += 'd'; });
    });

    RunFrames(1);
    EXPECT_EQ(order, "abc");
    RunFrames(1);
    EXPECT_EQ(order, "abcd");
}

TEST_F(TimeTest, ARepeatingTimerDoesNotDriftAndFiresAtMostOnceAFrame) {
    int fast = 0;
    rt::Every(this, 0.001f, [&] { ++fast; });
    rt::TaskHandle slow = rt::Every(this, 0.025f, [this] { NoteFrame(); });
    RunFrames(6);
    slow.Cancel();
    RunFrames(6);
    // Due at 0.025, 0.05, 0.075 and 0.1 s, each rounded up to a frame. Counting anew from the
    // frame that fired would give 2, 4, 6.
    EXPECT_THAT(frames, ElementsAre(2, 3, 5, 6));
    EXPECT_EQ(fast, 12);
}

TEST_F(TimeTest, ARoutineResumesWhereItsWaitsSay) {
    const rt::TaskHandle routine = rt::StartRoutine(this, CoEveryKindOfWait());
    RunFrames(60);
    EXPECT_THAT(frames, ElementsAre(0, 1, 31, 31, 40));
    EXPECT_FALSE(routine.IsActive());
}

TEST_F(TimeTest, NothingOfADestroyedOwnerRuns) {
    Host& host = Spawn<Host>();
    // Oldest of the four with the same due time, so it runs first and the others lose their owner
    // within that very frame.
    rt::After(this, 0.1f, [&] { host.gameObject().DestroyNow(); });
    rt::After(&host, 0.1f, [this] { NoteFrame(); });
    rt::Every(&host.gameObject(), 0.1f, [this] { NoteFrame(); });
    rt::StartRoutine(&host, CoNoteAfter(0.1f));
    RunFrames(30);
    EXPECT_THAT(frames, IsEmpty());
}

TEST_F(TimeTest, DeactivationStopsABehavioursRoutinesButNotItsTimers) {
    Host& host = Spawn<Host>();
    rt::After(&host, 0.5f, [this] { NoteFrame(); });
    host.StartRoutine(CoNoteAfter(0.1f));
    // The action runs during StartRoutine and switches the host off, which ends the first routine
    // and this one. The third start is then refused with an error.
    host.StartRoutine(CoDoThenWait([&] { host.gameObject().SetActive(false); }));
    host.StartRoutine(CoNoteAfter(0.1f));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("inactive")));

    host.gameObject().SetActive(true);
    RunFrames(60);
    EXPECT_THAT(frames, ElementsAre(30));
}

TEST_F(TimeTest, AnExceptionEndsItsRoutineAndTheOnesAwaitingIt) {
    // The throw comes before the inner routine's first wait. The outer one ends with it, so its
    // note is missing and the error is reported once.
    rt::StartRoutine(this, CoAwait(CoDoThenWait([] { throw rt::Error("broken"); })));
    RunFrames(5);
    EXPECT_THAT(TakeErrors(), ElementsAre("Error: broken"));
    EXPECT_THAT(frames, IsEmpty());
}

}  // namespace
}  // namespace lark::test
