/*
 * Gives each test a runtime with temporary folders and a fixed starting time, and fails a test
 * that leaves logged errors untaken. OnLog collects the messages, and TakeErrors empties the list
 * that the destructor checks.
 */
#include "tests/support/RuntimeTest.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace lark::test {

RuntimeTest::RuntimeTest() {
    using namespace std::chrono;
    rt::LogStream().Add({this, &RuntimeTest::OnLog});
    config.folders = {temp.path() / "persistent", temp.path() / "cache", LARKSPIRE_ASSETS_DIR};
    runtime_.emplace(config).clock().SetUtcNow(sys_days(2025y / March / 1) + 12h);
}

RuntimeTest::~RuntimeTest() {
    // Ends the runtime before the check, so that errors logged during its shutdown count too.
    runtime_.reset();
    EXPECT_THAT(errors_, ::testing::IsEmpty()) << "errors were logged that the test did not take";
}

void RuntimeTest::RunSeconds(float seconds) {
    const rt::Clock& clock = runtime().clock();
    // The tolerance keeps rounding from adding a frame.
    const double end = clock.time() + seconds - rt::kTimeTolerance;
    while (clock.time() < end && clock.timeScale > 0) runtime().RunFrame();
}

void RuntimeTest::Restart() {
    // Read first, because emplace destroys the old runtime and its clock.
    const auto now = runtime().clock().UtcNow();
    runtime_.emplace(config).clock().SetUtcNow(now);
}

std::vector<std::string> RuntimeTest::TakeErrors() {
    return std::exchange(errors_, {});
}

bool RuntimeTest::Logged(std::string_view text) const {
    return std::ranges::any_of(
        logLines, [text](const std::string& line) { return line.find(text) != std::string::npos; });
}

void RuntimeTest::OnLog(const rt::LogEntry& entry) {
    logLines.push_back(entry.message);
    if (entry.type >= rt::LogType::Error) errors_.push_back(entry.message);
}

}  // namespace lark::test
