/*
 * Stands in for the social SDK and keeps the game's callbacks until a test releases them. Init and
 * LogInWithReadPermissions only store their handlers; Ready and Answer call them, on the caller's
 * stack. State changes come before the callbacks, so a handler that asks IsInitialized, IsLoggedIn
 * or UserId sees the new state.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/social/SocialSdk.h"
#include "services/social/FacebookLogin.h"

namespace lark::test {

// The game's social-network SDK for as long as it exists. It answers only when told: Ready for
// Init, Answer for the login under way, with what `outcome` says.
class FakeSocialSdk final : public platform::SocialSdk {
public:
    enum class Outcome { LoggedIn, Cancelled, Error, Silence };

    FakeSocialSdk() : previous_(FacebookLogin::Install(this)) {}
    ~FakeSocialSdk() override { FacebookLogin::Install(previous_); }
    FakeSocialSdk(const FakeSocialSdk&) = delete;
    FakeSocialSdk& operator=(const FakeSocialSdk&) = delete;

    void Init(std::function<void()> onReady) override { onReady_ = std::move(onReady); }
    bool IsInitialized() const override { return initialized; }
    bool IsLoggedIn() const override { return loggedIn; }
    std::string UserId() const override { return loggedIn ? userId : std::string{}; }
    void LogInWithReadPermissions(
        const std::vector<std::string>& permissions,
        std::function<void(const platform::SocialLoginResult&)> onResult) override {
        askedPermissions = permissions;
        ++logins;
        pending_.push_back(std::move(onResult));
    }
    // Leaves waiting logins alone; a later Answer still reaches them.
    void LogOut() override {
        loggedIn = false;
        ++logouts;
    }

    void Ready() {
        initialized = true;
        // The handler is taken out before it runs, so a second Ready does not call it again, and a
        // handler may call Init anew.
        if (onReady_) std::exchange(onReady_, {})();
    }
    // Answers every login asked for so far.
    void Answer() {
        // Waiting logins stay queued, so a test can change the outcome later and answer them then.
        if (outcome == Outcome::Silence) return;
        // Only success touches the flag: a cancelled or failed login leaves an earlier session
        // logged in.
        if (outcome == Outcome::LoggedIn) loggedIn = true;
        const platform::SocialLoginResult result{
            .isLoggedIn = outcome == Outcome::LoggedIn,
            .isCancelled = outcome == Outcome::Cancelled,
            .error = outcome == Outcome::Error ? "Network error for " + userId : std::string{}};
        // The queue is emptied before the first callback. A login asked for inside a callback
        // lands in the new queue and waits for the next Answer.
        for (auto& onResult : std::exchange(pending_, {})) onResult(result);
    }
    bool IsAsked() const { return !pending_.empty(); }

    Outcome outcome = Outcome::LoggedIn;
    bool initialized = false;
    bool loggedIn = false;
    std::string userId = "social-7731";
    std::vector<std::string> askedPermissions;
    int logins = 0;
    int logouts = 0;

private:
    platform::SocialSdk* previous_;
    std::function<void()> onReady_;
    std::vector<std::function<void(const platform::SocialLoginResult&)>> pending_;
};

}  // namespace lark::test
