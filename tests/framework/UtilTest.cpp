/*
 * Tests the small helpers for collections, arrays, angles, number text and game objects, mostly at
 * their edges: empty or null input, no match, an index past the end, the smallest int. Most cases
 * are pure calls; the shake at the end needs the runtime's time to advance.
 */
#include <climits>

#include "framework/util/ArrayHelper.h"
#include "framework/util/CollectionUtil.h"
#include "framework/util/GameObjectUtil.h"
#include "framework/util/LinqEx.h"
#include "framework/util/MathUtil.h"
#include "framework/util/StringUtil.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using testing::ElementsAre;
using UtilTest = RuntimeTest;

TEST_F(UtilTest, SearchesAnswerTheFirstOrLastMatchOrADefault) {
    const std::vector<int> numbers{1, 2, 3, 4, 5};
    const auto even = [](int n) { return n % 2 == 0; };
    const auto huge = [](int n) { return n > 9; };
    EXPECT_TRUE(LinqEx::Any(numbers, even));
    EXPECT_EQ(LinqEx::FirstOrDefault(numbers), 1);
    EXPECT_EQ(LinqEx::FirstOrDefault(numbers, even), 2);
    EXPECT_EQ(LinqEx::LastOrDefault(numbers, even), 4);
    // Without a match the answer is a value-initialised element, which for int cannot be told from
    // a stored 0.
    EXPECT_EQ(LinqEx::LastOrDefault(numbers, huge), 0);
    EXPECT_EQ(LinqEx::GetAny(numbers, huge), 0);
    // A map is ordered by key, so its last element is the pair with key 2.
    EXPECT_EQ(LinqEx::LastOrDefault(std::map<int, int>{{1, 10}, {2, 20}}).second, 20);

    const std::vector<int>* missing = nullptr;
    // A null collection and an empty predicate are errors, unlike an empty result, which gives a
    // default.
    EXPECT_THROW(LinqEx::FirstOrDefault(missing), rt::Error);
    EXPECT_THROW(LinqEx::LastOrDefault(numbers, std::function<bool(int)>()), rt::Error);
}

TEST_F(UtilTest, AggregatesLookAtTheElementsOnly) {
    const std::vector<rt::Vec2> points{{-3, 4}, {-1, 2}, {-2, 9}};
    // All x are negative, so a maximum that started from 0 instead of from an element would answer
    // 0. The y values give 4 + 2 + 9 = 15 and 15 / 3 = 5.
    EXPECT_EQ(LinqEx::Max(points, &rt::Vec2::x), -1);
    EXPECT_EQ(LinqEx::Min(points, &rt::Vec2::y), 2);
    EXPECT_EQ(LinqEx::Sum(points, &rt::Vec2::y), 15);
    EXPECT_EQ(LinqEx::Average(points, &rt::Vec2::y), 5);

    const std::vector<rt::Vec2> none;
    EXPECT_EQ(LinqEx::Max(none, &rt::Vec2::x), 0);
    // An empty list has the maximum 0 but the average NaN, which equals nothing and needs isnan.
    EXPECT_TRUE(std::isnan(LinqEx::Average(none, &rt::Vec2::x)));
}

TEST_F(UtilTest, ShuffleReachesEveryOrderAboutEquallyOften) {
    std::map<std::vector<int>, int> counts;
    for (int i = 0; i < 12000; ++i) {
        std::vector<int> list{1, 2, 3};
        CollectionUtil::Shuffle(list);
        ++counts[list];
    }
    EXPECT_EQ(counts.size(), 6u);
    // 12000 runs over 6 orders give 2000 each with a standard deviation of about 41, so 150 rarely
    // fails by chance. Swapping each place with any of the three would have 27 paths, which 6 does
    // not divide; some orders would come near 1780 and others near 2220.
    for (const auto& [order, count] : counts) EXPECT_NEAR(count, 2000, 150);
}

TEST_F(UtilTest, AddUniqueSkipsEqualAndAbsentItems) {
    std::vector<int> numbers{3};
    for (const int n : {3, 0, 0}) CollectionUtil::AddUnique(numbers, n);
    // For numbers 0 is an ordinary value and is added once, whereas a null object is skipped.
    EXPECT_THAT(numbers, ElementsAre(3, 0));
    EXPECT_EQ(CollectionUtil::ListToQueue(numbers).front(), 3);

    std::vector<rt::Ref<rt::Object>> objects;
    for (rt::Object* object : std::vector<rt::Object*>{this, nullptr, this})
        CollectionUtil::AddUnique(objects, object);
    EXPECT_EQ(objects.size(), 1u);
}

TEST_F(UtilTest, DeletingOutsideAnArrayOnlyWarns) {
    std::vector<int> array;
    ArrayHelper::AddArrayElement(array, 7);
    ArrayHelper::AddArrayElement(array);
    // The array is now 7, 0, so index 2 is the first one outside; the call warns and changes
    // nothing.
    ArrayHelper::DeleteArrayElement(array, 2);
    EXPECT_TRUE(Logged("invalid index in DeleteArrayElement: 2"));
    ArrayHelper::DeleteArrayElement(array, 0);
    EXPECT_THAT(array, ElementsAre(0));
}

TEST_F(UtilTest, BearingsRunClockwiseFromStraightUp) {
    const std::pair<rt::Vec2, float> cases[] = {
        {{0, 1}, 0}, {{1, 0}, 90}, {{0, -1}, 180}, {{-1, 0}, 270}, {{-1e-9f, 1}, 0}};
    // The last point lies a hair to the left of straight up. Its tiny negative angle plus 360
    // would round to 360 in float, but the answer has to be 0.
    for (const auto& [point, degrees] : cases) {
        EXPECT_FLOAT_EQ(MathUtil::GetDegreeBetweenTwoPoint(point, {}), degrees);
    }
}

TEST_F(UtilTest, NumbersAreGroupedByThree) {
    const std::pair<int, const char*> cases[] = {{0, "0"},
                                                 {-123, "-123"},
                                                 {1000, "1,000"},
                                                 {123456, "123,456"},
                                                 {INT_MIN, "-2,147,483,648"}};
    // INT_MIN has no positive counterpart in int, so its sign cannot be removed by negating the
    // int. 123456 shows that no comma precedes the first group.
    for (const auto& [number, text] : cases) EXPECT_EQ(StringUtil::FormatNumber(number), text);
}

TEST_F(UtilTest, OnlyTheStrictTestsSeeThatAnObjectIsDestroyed) {
    const rt::Ref<rt::GameObject> object = &rt::GameObject::Create("Object");
    object->DestroyNow();
    // The reference still counts as not null after the object is destroyed; the strict test looks
    // at whether the object is alive.
    EXPECT_TRUE(GameObjectUtil::ISNotNull(object));
    EXPECT_TRUE(GameObjectUtil::ISStrictNull(object));
    EXPECT_TRUE(GameObjectUtil::ISNull(nullptr));
}

TEST_F(UtilTest, AShakeLeavesTheObjectAsItWas) {
    rt::GameObject& object = rt::GameObject::Create("Object");
    object.localScale = {2, 2, 2};
    bool done = false;
    GameObjectUtil::DoShakeRotationZ(object, [&] { done = true; });
    RunSeconds(0.1f);
    EXPECT_NEAR(object.localRotation, -28.6f, 0.1f);
    // During the shake x and y are at nine tenths of 2 and z is 1, so the end has to restore all
    // three axes.
    EXPECT_EQ(object.localScale, (rt::Vec3{1.8f, 1.8f, 1}));

    RunSeconds(0.4f);
    EXPECT_TRUE(done);
    EXPECT_EQ(object.localRotation, 0);
    EXPECT_EQ(object.localScale, rt::Vec3::All(2));
}

}  // namespace
}  // namespace lark::test
