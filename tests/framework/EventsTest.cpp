/*
 * Checks the ways in which objects notify each other: dispatchers owned by one object, signals
 * shared by name and payload type, and the parameter holders sent along. Listeners append what
 * they hear to one list in the fixture, so a single comparison shows who was called, how often and
 * in what order.
 */
#include "framework/events/EventDispatcher.h"
#include "framework/events/ObserverData.h"
#include "framework/events/SignalData.h"
#include "framework/events/SignalManager.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using testing::ElementsAre;

class EventsTest : public RuntimeTest {
public:
    // The handlers are public because each test is a class derived from the fixture, and it could
    // not form a pointer such as &EventsTest::Hear to a protected member.
    void Hear(std::string_view type) { heard.emplace_back(type); }
    void HearNumber(int number) { heard.push_back(std::to_string(number)); }

    // Changes the listener list from inside a dispatch: it takes itself out and puts Hear in its
    // place. The delegate is built anew for the removal, so delegates are matched by object and
    // method.
    void HandOverToHear(std::string_view type) {
        heard.emplace_back("once");
        sender.RemoveEventListener(type, {this, &EventsTest::HandOverToHear});
        sender.AddEventListener(type, {this, &EventsTest::Hear});
    }

    EventDispatcher& sender = Spawn<EventDispatcher>();
    std::vector<std::string> heard;
};

TEST_F(EventsTest, AListenerHearsItsOwnSenderAndNameOnceUntilRemoved) {
    sender.AddEventListener("complete", {this, &EventsTest::Hear});
    // Adding the same listener twice counts once, and one removal below is enough to leave the
    // name without listeners.
    sender.AddEventListener("complete", {this, &EventsTest::Hear});
    // Same name but another sender, so nothing may be heard.
    Spawn<EventDispatcher>().DispatchEvent("complete");
    sender.DispatchEvent("close");
    sender.DispatchEvent("complete");
    EXPECT_THAT(heard, ElementsAre("complete"));
    EXPECT_EQ(sender.currentTarget, &sender.gameObject());

    EXPECT_TRUE(sender.HasEventListener("complete"));
    sender.RemoveEventListener("complete", {this, &EventsTest::Hear});
    EXPECT_FALSE(sender.HasEventListener("complete"));
}

TEST_F(EventsTest, ChangesDuringADispatchHoldFromTheNext) {
    sender.AddEventListener("turn", {this, &EventsTest::HandOverToHear});
    sender.DispatchEvent("turn");
    // Hear was added during this dispatch and is not called in it. In the second dispatch only
    // Hear answers, which adds "turn".
    EXPECT_THAT(heard, ElementsAre("once"));
    sender.DispatchEvent("turn");
    EXPECT_THAT(heard, ElementsAre("once", "turn"));
}

TEST_F(EventsTest, ThePayloadReachesListenersInOrder) {
    auto& counter = Spawn<EventDispatcherGeneric<int>>();
    counter.AddEventListener("count", {this, [](std::string_view, int& n) { n += 1; }});
    counter.AddEventListener("count", {this, [](std::string_view, int& n) { n *= 10; }});
    // Both listeners change the caller's own variable: (1 + 1) * 10 = 20. The reverse order would
    // give 11.
    int number = 1;
    counter.DispatchEvent("count", number);
    EXPECT_EQ(number, 20);
}

TEST_F(EventsTest, SignalsAreKeptApartByNameAndPayloadType) {
    SignalManager<int>::AddListener("a", {this, &EventsTest::HearNumber});
    SignalManager<int>::AddListener("b", {this, &EventsTest::HearNumber});
    // The same name under another payload type is a separate signal, so this 1 is not heard.
    SignalManager<long>::Notify("a", 1);
    SignalManager<int>::Notify("a", 2);
    SignalManager<int>::RemoveListener("a", {this, &EventsTest::HearNumber});
    SignalManager<int>::Notify("a", 3);
    // Removing the listener of "a" leaves the one of "b" in place, though object and method are
    // the same.
    SignalManager<int>::Notify("b", 4);
    SignalManager<int>::RemoveAllListener("b");
    SignalManager<int>::Notify("b", 5);
    EXPECT_THAT(heard, ElementsAre("2", "4"));
}

TEST_F(EventsTest, ASignalNeverReachesADestroyedListener) {
    // The first member of the delegate is the owner. With the owner destroyed the function must
    // not run, even though nobody removed the listener.
    SignalManager<int>::AddListener("a", {&sender, [](int) { FAIL(); }});
    sender.gameObject().DestroyNow();
    SignalManager<int>::Notify("a", 1);
}

TEST_F(EventsTest, CopiesOfObserverDataShareTheirParameters) {
    ObserverData data;
    EXPECT_THROW(data.getParams(0), rt::Error);
    data.addParams(5);
    ObserverData copy = data;
    // Added through the copy but read through the original, where it has index 1 after the 5.
    copy.addParams(std::string("six"));

    EXPECT_EQ(data.getParams<std::string>(1), "six");
    // The type asked for must be the one stored: an int is not converted to float. An index past
    // the end throws as well.
    EXPECT_THROW(data.getParams<float>(0), rt::Error);
    EXPECT_THROW(data.getParams(2), rt::Error);
}

TEST_F(EventsTest, DisposedSignalDataHasNoParameter) {
    SignalData<int> data;
    data.AddParams(4);
    EXPECT_EQ(data.GetParams(0), 4);
    data.Dispose();
    // Unlike ObserverData, a missing parameter does not throw here: the caller gets the default
    // value of the type, 0 for int, and an error line is logged.
    EXPECT_EQ(data.GetParams(0), 0);
    EXPECT_THAT(TakeErrors(), ElementsAre("No parameter"));
}

}  // namespace
}  // namespace lark::test
