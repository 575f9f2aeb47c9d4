/*
 * Checks which log calls produce a line, under which tag, and which entries carry a stack trace.
 * The fixture gathers the lines in logLines and the errors separately, so an error appears in
 * both, while a silenced call appears in neither.
 */
#include "framework/core/DebugX.h"
#include "framework/core/OrmsbyBehaviour.h"
#include "framework/core/TLog.h"
#include "runtime/core/Error.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {

// The class name is the tag expected before its log line, so renaming the class changes the
// output.
class Chatty : public OrmsbyBehaviour {};

namespace {

using testing::ElementsAre;
using LoggingTest = RuntimeTest;

TEST_F(LoggingTest, ASwitchSilencesOnlyItsOwnLoggersNormalLines) {
    // An empty tag falls back on the logger's own name.
    const TLog loud("", true);
    const TLog quiet("Quiet", false);
    loud.Log("{0} of {1}", 1, "two");
    quiet.Log("unheard");
    // The switch covers normal lines only; errors come through a logger that is off.
    quiet.LogError("code {0}", 7);

    EXPECT_THAT(logLines, ElementsAre("VornFramework.TLog: 1 of two", "Quiet: code 7"));
    EXPECT_THAT(TakeErrors(), ElementsAre("Quiet: code 7"));
}

TEST_F(LoggingTest, ABehaviourLogsUnderItsClassNameOnceAwake) {
    rt::GameObject& object = rt::GameObject::Create("Object");
    // Switched off before the component is added, so that the component does not wake yet. Until
    // it does, even its errors are dropped.
    object.SetActive(false);
    auto& chatty = object.Add<Chatty>();
    chatty.LogError("asleep");
    object.SetActive(true);
    chatty.Log("awake");
    EXPECT_THAT(logLines, ElementsAre("Chatty: awake"));
}

TEST_F(LoggingTest, TheStackTraceStandsBetweenTwoRules) {
    // Leaves no line: the first one found below is already the rule of the stack trace.
    DebugX::Log("nothing");
    DebugX::LogStackTrace();
    ASSERT_GT(logLines.size(), 2u);
    EXPECT_EQ(logLines.front(), std::string(36, '-'));
    EXPECT_THAT(logLines[1], testing::HasSubstr("LogStackTrace"));
    EXPECT_EQ(logLines.back(), std::string(36, '-'));
}

// A trace costs as much as thousands of lines: only an exception that ends a callback has one.
TEST_F(LoggingTest, OnlyAnExceptionThatEndsACallbackCarriesAStackTrace) {
    std::vector<std::string> traces;
    rt::LogStream().Add(
        {this, [&](const rt::LogEntry& entry) { traces.push_back(entry.stackTrace); }});
    rt::LogError("UFO is not built yet");
    TLog("Tagged").LogError("damaged");
    rt::LogWarning("odd");
    // An exception that is caught by the code itself is no log entry, so this block adds nothing
    // to the traces.
    try {
        throw rt::Error("handled where it was thrown");
    } catch (const rt::Error&) {
    }
    rt::Guarded([] { throw rt::Error("ends the callback"); });
    rt::Guarded([] { throw std::out_of_range("ends it too"); });

    // Five entries in the order of the calls: two errors and a warning without a trace, then the
    // two exceptions. The count must hold before the elements are indexed.
    ASSERT_EQ(traces.size(), 5u);
    EXPECT_THAT(std::vector(traces.begin(), traces.begin() + 3), testing::Each(""));
    // A frame of the test library shows that the trace reaches beyond the callback to its callers.
    EXPECT_THAT(traces[3], testing::HasSubstr("testing::"));
    EXPECT_THAT(traces[4], testing::HasSubstr("testing::"));
    TakeErrors();
}

}  // namespace
}  // namespace lark::test
