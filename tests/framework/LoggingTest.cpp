#include "framework/core/DebugX.h"
#include "framework/core/OrmsbyBehaviour.h"
#include "framework/core/TLog.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {

class Chatty : public OrmsbyBehaviour {};

namespace {

using testing::ElementsAre;
using LoggingTest = RuntimeTest;

TEST_F(LoggingTest, ASwitchSilencesOnlyItsOwnLoggersNormalLines) {
    const TLog loud("", true);
    const TLog quiet("Quiet", false);
    loud.Log("{0} of {1}", 1, "two");
    quiet.Log("unheard");
    quiet.LogError("code {0}", 7);

    EXPECT_THAT(logLines, ElementsAre("VornFramework.TLog: 1 of two", "Quiet: code 7"));
    EXPECT_THAT(TakeErrors(), ElementsAre("Quiet: code 7"));
}

TEST_F(LoggingTest, ABehaviourLogsUnderItsClassNameOnceAwake) {
    rt::GameObject& object = rt::GameObject::Create("Object");
    object.SetActive(false);
    auto& chatty = object.Add<Chatty>();
    chatty.LogError("asleep");
    object.SetActive(true);
    chatty.Log("awake");
    EXPECT_THAT(logLines, ElementsAre("Chatty: awake"));
}

TEST_F(LoggingTest, TheStackTraceStandsBetweenTwoRules) {
    DebugX::Log("nothing");
    DebugX::LogStackTrace();
    ASSERT_GT(logLines.size(), 2u);
    EXPECT_EQ(logLines.front(), std::string(36, '-'));
    EXPECT_THAT(logLines[1], testing::HasSubstr("LogStackTrace"));
    EXPECT_EQ(logLines.back(), std::string(36, '-'));
}

}  // namespace
}  // namespace lark::test
