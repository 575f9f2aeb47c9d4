#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// What a social network's login answers.
struct SocialLoginResult {
    bool isLoggedIn = false;
    bool isCancelled = false;  // The player said no; otherwise a failure, when not logged in.
    std::string error;         // The SDK's own words; may name the account, so never logged.
};

// A phone's social-network SDK. Its answers come later, never inside the call that asked.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    // `onReady` hears once that logins can start.
    virtual void Init(std::function<void()> onReady) = 0;
    virtual bool IsInitialized() const = 0;
    // A login lasts until LogOut, across runs.
    virtual bool IsLoggedIn() const = 0;
    // The logged-in account's id; empty while nobody is logged in. Private: never logged.
    virtual std::string UserId() const = 0;
    virtual void LogInWithReadPermissions(
        const std::vector<std::string>& permissions,
        std::function<void(const SocialLoginResult&)> onResult) = 0;
    virtual void LogOut() = 0;
};

}  // namespace platform
