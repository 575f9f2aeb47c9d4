#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/social/SocialSdk.h"
#include "runtime/core/GameObject.h"

namespace lark {

// Stand-in for a phone's social-network SDK: ready the frame after it is asked, and a login asks
// the player on a confirmation (Connect, Cancel). Connect logs in a test account whose id is made
// at the first login and kept in the preferences, as is the login itself until a logout.
class DesktopSocialSdk final : public platform::SocialSdk {
public:
    static constexpr const char* kUserIdKey = "DesktopSocialUserId";
    static constexpr const char* kLoggedInKey = "DesktopSocialLoggedIn";
    static constexpr const char* kConfirmationName = "SocialLoginConfirmation";

    void Init(std::function<void()> onReady) override;
    bool IsInitialized() const override { return isInitialized_; }
    bool IsLoggedIn() const override;
    std::string UserId() const override;
    void LogInWithReadPermissions(
        const std::vector<std::string>& permissions,
        std::function<void(const platform::SocialLoginResult&)> onResult) override;
    void LogOut() override;

private:
    rt::GameObject& Owner();
    void ShowConfirmation();
    void Answer(bool connect);

    bool isInitialized_ = false;
    rt::Ref<rt::GameObject> owner_;
    rt::Ref<rt::GameObject> confirmation_;
    std::function<void(const platform::SocialLoginResult&)> onResult_;
};

}  // namespace lark
