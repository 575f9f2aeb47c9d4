#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/GameObject.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "tests/support/FakeDevice.h"
#include "tests/support/FakeLinks.h"
#include "tests/support/TempFolder.h"

namespace lark::test {

// A headless runtime with empty writable folders, the shipped assets, seed 1 and a fixed calendar
// time. The test fails if an error or exception is logged that it does not take with TakeErrors.
class RuntimeTest : public ::testing::Test, public rt::Object {
protected:
    RuntimeTest();
    ~RuntimeTest() override;

    rt::Runtime& runtime() { return *runtime_; }
    void RunFrames(int count) { runtime_->RunFrames(count); }
    // Runs frames until that much game time has passed.
    void RunSeconds(float seconds);
    [[nodiscard]] bool RunUntil(const std::function<bool()>& condition, int maxFrames = 3600) {
        return runtime_->RunUntil(condition, maxFrames);
    }

    // Ends the runtime as a kill would and starts a new one from `config`, on the same folders and
    // at the same calendar time. Call runtime().Quit() first for an orderly end.
    void Restart();

    // A behaviour on a new object of its own.
    template <class T, class... Args>
    T& Spawn(Args&&... args) {
        return rt::GameObject::Create(rt::TypeName(typeid(T))).Add<T>(std::forward<Args>(args)...);
    }

    // The error and exception lines since the last call.
    std::vector<std::string> TakeErrors();
    // Whether any line so far, of any type, contains the text.
    bool Logged(std::string_view text) const;

    TempFolder temp;
    FakeDevice device;
    FakeLinks links;
    rt::RuntimeConfig config;
    std::vector<std::string> logLines;

private:
    void OnLog(const rt::LogEntry& entry);

    std::vector<std::string> errors_;
    std::optional<rt::Runtime> runtime_;
};

}  // namespace lark::test
