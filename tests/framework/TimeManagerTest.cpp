/*
 * Exercises countdown timers that are addressed by a key: ticking, pausing, listening, removal and
 * the owner that ties a timer to an object. The tests advance the runtime's time and compare the
 * remaining times that OnTick collects. A final test formats seconds as clock text without the
 * runtime fixture.
 */
#include "framework/core/TimeManager.h"

#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using testing::ElementsAre;

class TimeManagerTest : public RuntimeTest {
public:
    // Owner and member function together identify the listener, so an equal delegate built later
    // can remove it.
    void Listen() { TimeManager::AddTickListener("key", {this, &TimeManagerTest::OnTick}); }
    void OnTick(float left) { ticks.push_back(left); }

    std::vector<float> ticks;
};

TEST_F(TimeManagerTest, CountsPastZeroThenEndsAndRestartsWithoutListeners) {
    TimeManager::Add("key", 4, 1);
    Listen();
    RunSeconds(8);
    // Four seconds at an interval of one give 3, 2, 1, 0 and one more tick at -1. The key stays
    // known afterwards, with 0 as its remaining time.
    EXPECT_THAT(ticks, ElementsAre(3, 2, 1, 0, -1));
    EXPECT_TRUE(TimeManager::Contain("key"));
    EXPECT_EQ(TimeManager::getRemainTime("key"), 0);

    TimeManager::Add("key", 10, 0.5f);  // The interval stays 1.
    RunSeconds(1.5f);
    // In 1.5 seconds an interval of 1 ticks once, 10 - 1 = 9; an interval of 0.5 would have ticked
    // three times and left 8.5.
    EXPECT_EQ(TimeManager::getRemainTime("key"), 9);
    EXPECT_EQ(ticks.size(), 5u);
}

TEST_F(TimeManagerTest, APauseKeepsTheTimeLeftAndTheBeat) {
    TimeManager::Add("key", 2, 1);
    Listen();
    TimeManager::Pause("key");
    // The beat goes on during the pause: 5.75 + 0.25 makes six whole seconds, so the first tick
    // comes a quarter second after the start and leaves 1 of 2.
    RunSeconds(5.75f);
    TimeManager::Start("key");
    RunSeconds(0.25f);
    EXPECT_THAT(ticks, ElementsAre(1));

    TimeManager::RemoveTickListener("key", {this, &TimeManagerTest::OnTick});
    RunSeconds(1);
    EXPECT_THAT(ticks, ElementsAre(1));
}

TEST_F(TimeManagerTest, AListenerMayRemoveItsOwnTimer) {
    TimeManager::Add("key", 1, 1);
    TimeManager::AddTickListener("key", {this, [](float) { TimeManager::Remove("key"); }});
    // This listener comes after the one that removes the timer, and still gets the tick under way.
    Listen();
    RunSeconds(3);
    EXPECT_THAT(ticks, ElementsAre(0));
    EXPECT_FALSE(TimeManager::HasTimer("key"));
}

TEST_F(TimeManagerTest, AKeyIsFreeAgainOnceItsOwnerIsGone) {
    rt::GameObject& oldSlot = rt::GameObject::Create("Slot");
    TimeManager::Add("key", 100, 1, &oldSlot);
    TimeManager::AddTickListener("key", {&oldSlot, [](float) { FAIL(); }});
    oldSlot.DestroyNow();
    RunSeconds(1);
    EXPECT_FALSE(TimeManager::Contain("key"));

    TimeManager::Add("key", 1, 0.5f);
    Listen();
    RunSeconds(1);
    EXPECT_THAT(ticks, ElementsAre(0.5f, 0));
}

TEST_F(TimeManagerTest, OnlyAskingAnAbsentKeyForItsTimeIsAnError) {
    TimeManager::RefreshTime("key", 1);
    TimeManager::Pause("key");
    TimeManager::Remove("key");
    Listen();
    EXPECT_EQ(TimeManager::getRemainTime("key"), 0);
    EXPECT_THAT(TakeErrors(), ElementsAre("등록된 시간이 없음"));
}

TEST(TimeFormatTest, AppendsClockText) {
    const struct {
        std::string& (*format)(int, std::string&);
        int seconds;
        std::string text;
    } cases[] = {
        {TimeManager::parseMinSec, 59, "00:59"},
        {TimeManager::parseMinSec, 6010, "100:10"},
        {TimeManager::parseHourMinSec, 3725, "01:02:05"},
        {TimeManager::parseDayHourMinSec, 86400, "24:00:00"},
        {TimeManager::parseDayHourMinSec, 86401, "1D00:00:01"},
    };
    // The leading character shows that the text is appended, not assigned. Minutes may pass 59, as
    // 6010 = 100 * 60 + 10, and a full 86400 seconds still reads as 24 hours; one second more
    // starts the day count.
    for (const auto& [format, seconds, text] : cases) {
        std::string builder = ">";
        EXPECT_EQ(format(seconds, builder), ">" + text);
    }
}

}  // namespace
}  // namespace lark::test
