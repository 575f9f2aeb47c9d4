/*
 * Covers the runtime's basic services: events, reactive values, text formatting, seeded random
 * numbers and stored preferences. The first four are tested as plain objects. The preferences
 * tests run a whole runtime on a real file, and Restart shows what was actually saved; they
 * provoke failures by putting broken content, a folder or a file in the way, then read the reports
 * with TakeErrors.
 */
#include <climits>

#include "platform/files/Files.h"
#include "runtime/core/Reactive.h"
#include "runtime/storage/Preferences.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::SizeIs;

// Derives from rt::Object so that an event can notice when the listener is gone.
struct Listener : rt::Object {
    void Hear(int value) { heard.push_back(value); }
    void HearNegated(int value) { heard.push_back(-value); }
    std::vector<int> heard;
};

TEST(EventTest, ListenersAreToldApartByObjectAndMethod) {
    Listener a, b;
    rt::Event<int> event;
    event.Add({&a, &Listener::Hear});
    // Adding the same object and method again changes nothing: a hears 1 once, and a single Remove
    // is enough. HearNegated on the same object stays, hence the -2.
    event.Add({&a, &Listener::Hear});
    event.Add({&a, &Listener::HearNegated});
    event.Add({&b, &Listener::Hear});
    event.Invoke(1);
    event.Remove({&a, &Listener::Hear});
    event.Invoke(2);
    EXPECT_THAT(a.heard, ElementsAre(1, -1, -2));
    EXPECT_THAT(b.heard, ElementsAre(1, 2));
}

TEST(EventTest, AnInvokeKeepsItsListButSkipsTheDead) {
    Listener removed, added;
    auto dying = std::make_unique<Listener>();
    rt::Event<int> event;
    // Changes the event in the middle of its own Invoke. The running call keeps its list, so
    // removed still hears 1 and added does not, but the destroyed listener must be skipped or its
    // method would run on freed memory. The second Invoke reaches only added.
    event.Add({nullptr, [&](int) {
                   event.Clear();
                   event.Add({&added, &Listener::Hear});
                   dying.reset();
               }});
    event.Add({dying.get(), &Listener::Hear});
    event.Add({&removed, &Listener::Hear});
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_THAT(removed.heard, ElementsAre(1));
    EXPECT_THAT(added.heard, ElementsAre(2));
}

TEST(ReactiveTest, TellsTheValueThenEachChangeWhileTheSubscriberLives) {
    rt::Reactive<int> moves(3);
    std::vector<int> heard;
    {
        const rt::Object subscriber;
        moves.Subscribe({&subscriber, [&](int value) { heard.push_back(value); }});
        // Setting the value it already has tells nobody, so 3 is heard once, from subscribing.
        moves.Set(3);
        moves.Set(2);
    }
    moves.Set(1);
    EXPECT_THAT(heard, ElementsAre(3, 2));
}

TEST(FormatTest, FillsWhatItCanAndLeavesTheRest) {
    EXPECT_EQ(rt::Format("{1} {0} {1}", "a", 0.1f), "0.1 a 0.1");
    // D2 sets a least number of digits: 7 becomes 07 and 123 stays whole. The sign is not counted,
    // so -4 with D3 is -004.
    EXPECT_EQ(rt::Format("{0:D2}.{1:D2} {2:D3}", 7, 123, -4), "07.123 -004");
    // A number without an argument and braces without a number stay as they are, and an inserted
    // {0} is not filled in again.
    EXPECT_EQ(rt::Format("{\"a\":{0}} {1} {} {", "{0}"), "{\"a\":{0}} {1} {} {");
}

TEST(RandomTest, ASeedFixesTheDrawsAndRangesKeepTheirBounds) {
    rt::SeededRandom random(0);
    // The low bits of the generator's published first output, 0xe220a8397b1dcdaf.
    EXPECT_EQ(random.Range(0, 1 << 30), 0x7b1dcdaf % (1 << 30));

    std::map<int, int> counts;
    for (int i = 0; i < 3000; ++i) {
        // The upper end is excluded, so only -1, 0 and 1 appear, each about 1000 times in 3000
        // draws.
        ++counts[random.Range(-1, 2)];
        EXPECT_NEAR(random.Range(2.0f, 3.0f), 2.5f, 0.5f);
    }
    EXPECT_THAT(counts, SizeIs(3));
    for (int value : {-1, 0, 1}) EXPECT_NEAR(counts[value], 1000, 100);
    EXPECT_EQ(random.Range(4, 4), 4);
    // The width of this range does not fit an int, so the computation must not overflow.
    EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

class PreferencesTest : public RuntimeTest {
protected:
    rt::Preferences& preferences() { return runtime().preferences(); }
    std::filesystem::path file() { return config.folders.persistent / "preferences.json"; }
};

TEST_F(PreferencesTest, SurviveARestartWithTheirTypes) {
    preferences().SetInt("stage", -3);
    preferences().SetFloat("volume", 1);
    preferences().SetString("name", "종료");
    preferences().SetInt("gone", 1);
    // Losing focus must save, as Restart follows without a Quit; the deletion further down relies
    // on Quit instead.
    runtime().SetFocus(false);
    Restart();
    preferences().Delete("gone");
    runtime().Quit();
    Restart();

    EXPECT_EQ(preferences().GetInt("stage"), -3);
    EXPECT_EQ(preferences().GetFloat("volume"), 1);
    EXPECT_EQ(preferences().GetString("name"), "종료");
    // The name is stored as a text, so asking for an int gives the fallback 7.
    EXPECT_EQ(preferences().GetInt("name", 7), 7);
    EXPECT_FALSE(preferences().Has("gone"));
}

TEST_F(PreferencesTest, ADamagedFileIsSetAsideAndABadValueSkipped) {
    // The closing brace is missing, so the file as a whole is unreadable. It is moved to a .bad0
    // name with its bytes intact.
    ASSERT_TRUE(platform::WriteFileWhole(file(), R"({"stage": 3)"));
    Restart();
    EXPECT_THAT(TakeErrors(),
                ElementsAre(AllOf(HasSubstr("are damaged"),
                                  HasSubstr("kept as " + file().string() + ".bad0"))));
    EXPECT_EQ(*platform::ReadFile(file().string() + ".bad0"), R"({"stage": 3)");

    // Well formed this time: the list and the number too large for an int cost one error each, and
    // stage is still loaded.
    ASSERT_TRUE(platform::WriteFileWhole(file(), R"({"a": [], "b": 99999999999, "stage": 3})"));
    Restart();
    EXPECT_THAT(TakeErrors(), SizeIs(2));
    EXPECT_EQ(preferences().GetInt("stage"), 3);
}

TEST_F(PreferencesTest, AFileThatCannotBeReadNowIsNeitherSetAsideNorSavedOver) {
    // A folder in the file's place makes reading fail without saying anything about the content.
    // Losing focus and quitting both normally save, and neither may touch it.
    std::filesystem::create_directories(file());
    Restart();
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("The preferences cannot be used now")));
    preferences().SetInt("stage", 2);
    runtime().SetFocus(false);
    runtime().Quit();
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    EXPECT_FALSE(platform::FileExists(file().string() + ".bad0"));
}

TEST_F(PreferencesTest, AFailedSaveIsReportedAndTriedAgain) {
    ASSERT_TRUE(platform::WriteFileWhole(config.folders.persistent, "a file in the folder's way"));
    preferences().SetInt("stage", 2);
    EXPECT_FALSE(preferences().Save());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("not saved")));

    std::filesystem::remove(config.folders.persistent);
    // No value was set in between, so this works only if the failed save left the change marked as
    // unsaved.
    EXPECT_TRUE(preferences().Save());
    Restart();
    EXPECT_EQ(preferences().GetInt("stage"), 2);
}

}  // namespace
}  // namespace lark::test
