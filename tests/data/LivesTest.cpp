/*
 * Tests how lives refill with time, are spent, and become free for a while. The tests set a count,
 * the seconds left to the next life and the current date, then move the calendar or let seconds
 * run. Some work on the LifeInfo record directly; others hand it to the LifeSystem singleton with
 * Init() first and then act through it.
 */
#include "data/GlobalFunctions.h"
#include "data/player/LifeSystem.h"
#include "tests/data/DataTest.h"

namespace lark::test {
namespace {

class LivesTest : public DataTest {
protected:
    // The date must be stamped after the values are set, since elapsed time is measured from it.
    void Set(int count, int remainTime) {
        *lives = {.life_count = count, .remainTime = remainTime};
        lives->UpdateLastDate();
    }

    std::pair<int, int> State() const { return {lives->life_count, lives->remainTime}; }
    static LifeSystem& system() { return *LifeSystem::Instance(); }

    std::shared_ptr<LifeInfo> lives = std::make_shared<LifeInfo>();
};

TEST_F(LivesTest, RefillFollowsTheCalendar) {
    // Five lives are full and a wait lasts 1800 seconds. From 2 lives with 600 to go, 4000 seconds
    // give a life at 600 and another at 2400; 1600 of the next wait are then used, leaving 200. At
    // five the wait stands whole at 1800. A calendar set back by 3700 makes 300 + 3700 = 4000,
    // which less two whole waits is 400, and takes no life.
    const struct {
        int count, remainTime, elapsed;
        std::pair<int, int> expected;
    } cases[] = {
        {2, 300, 299, {2, 1}},           {2, 300, 300, {3, 1800}},  {2, 300, 400, {3, 1700}},
        {2, 600, 4000, {4, 200}},        {4, 100, 2000, {5, 1800}}, {4, 100, 150, {5, 1800}},
        {0, 1800, 1'000'000, {5, 1800}}, {2, 300, -100, {2, 400}},  {2, 300, -3700, {2, 400}},
    };
    for (const auto& [count, remainTime, elapsed, expected] : cases) {
        Set(count, remainTime);
        AdvanceCalendar(elapsed);
        lives->UpdateLifeInfo();
        EXPECT_EQ(State(), expected) << count << " lives after " << elapsed << " s";
        EXPECT_EQ(lives->lastUpdatedDate, GlobalFunctions::UnixNow());
    }
}

TEST_F(LivesTest, UsingALifeWhenFullStartsTheWaitNow) {
    Set(5, 1800);
    // The 1000 seconds spent at full do not count towards the next life: 100 seconds after the use
    // 1700 remain, not 700.
    AdvanceCalendar(1000);
    EXPECT_TRUE(lives->UseLife());
    AdvanceCalendar(100);
    EXPECT_EQ(lives->life_count, 4);
    EXPECT_EQ(lives->GetSecondsSInceLastSaved(), 1700);

    Set(0, 600);
    EXPECT_FALSE(lives->UseLife());
    // 600 seconds to the first life and four whole waits of 1800 make 7800.
    EXPECT_EQ(lives->GetRemainTimeToFull(), 7800);
}

TEST_F(LivesTest, UnlimitedLivesAreFreeAddUpAndExpire) {
    Set(1, 1800);
    system().Init(lives);
    system().AddUnlimitedLife(600);
    system().AddUnlimitedLife(3600);
    EXPECT_EQ(system().UnlimitedLifeTimeLeft(), 4200);
    EXPECT_TRUE(system().UseLife());
    EXPECT_EQ(system().CurrentLifeCount(), 5);

    // One second past the 4200. Refilling by time alone would have brought the single life to
    // three, so the 4 left after this use show that the count stood at five when the free time
    // ended.
    AdvanceCalendar(4201);
    EXPECT_TRUE(system().UseLife());
    EXPECT_EQ(system().CurrentLifeCount(), 4);
    EXPECT_EQ(lives->unlimitedLifeEndDate, -1);
    system().AddUnlimitedLife(60);
    EXPECT_EQ(system().UnlimitedLifeTimeLeft(), 60);
}

TEST_F(LivesTest, AddingUpToFullShowsAWholeWait) {
    Set(3, 500);
    system().Init(lives);
    EXPECT_TRUE(system().AddLife(1));
    EXPECT_EQ(system().LifeRemainSec(), 500);
    // Four lives and three more stop at five, and the 500 seconds left give way to a whole wait.
    EXPECT_TRUE(system().AddLife(3));
    EXPECT_EQ(State(), std::pair(5, 1800));
    EXPECT_EQ(system().LifeRemainSec(), 1800);
    EXPECT_FALSE(system().AddLife(1));
}

TEST_F(LivesTest, OneCountdownRunsAndGrantsTheLifeAtZero) {
    Set(0, 5);
    system().Init(lives);
    // A second Init() must not add a second countdown, or the 5 seconds would run down faster than
    // the clock.
    system().Init(lives);
    RunSeconds(3);
    EXPECT_EQ(system().LifeRemainSec(), 2);
    EXPECT_FALSE(system().IsAbleToStartGame());
    RunSeconds(3);
    EXPECT_TRUE(system().IsAbleToStartGame());
    EXPECT_NEAR(system().LifeRemainSec(), 1799, 1);
}

TEST_F(LivesTest, AbsurdStoredValuesDoNotOverflow) {
    for (const char* text :
         {R"({"life_count":2147483647,"remainTime":-2147483648,"lastUpdatedDate":0})",
          R"({"life_count":-2147483648,"remainTime":2147483647,)"
          R"("lastUpdatedDate":9223372036854775807,"unlimitedLifeEndDate":9223372036854775807})",
          R"({"life_count":1,"remainTime":-2147483648,)"
          R"("unlimitedLifeEndDate":-9223372036854775808})"}) {
        ASSERT_TRUE(platform::json::ReadInto(text, *lives));
        // The results are not compared; the calls put the extreme values through the arithmetic.
        lives->GetRemainTimeToFull();
        lives->GetUnlimitedTimeLeft();
        system().Init(lives);
        RunSeconds(2);
        system().AddUnlimitedLife(60);
        EXPECT_LE(system().CurrentLifeCount(), 5);
    }
}

}  // namespace
}  // namespace lark::test
