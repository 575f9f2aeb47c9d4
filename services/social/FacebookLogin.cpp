#include "services/social/FacebookLogin.h"

#include <utility>

#include "runtime/core/Static.h"
#include "services/social/DesktopSocialSdk.h"

namespace lark {
namespace {

// Like the device, the SDK outlives a runtime.
platform::SocialSdk*& Installed() {
    static platform::SocialSdk* installed = nullptr;
    return installed;
}

}  // namespace

platform::SocialSdk* FacebookLogin::Install(platform::SocialSdk* sdk) {
    return std::exchange(Installed(), sdk);
}

platform::SocialSdk& FacebookLogin::Sdk() {
    static DesktopSocialSdk& desktop = rt::Static<DesktopSocialSdk>();
    return Installed() ? *Installed() : desktop;
}

void FacebookLogin::InitSDK(std::function<void()> onReady) {
    Sdk().Init(std::move(onReady));
}

bool FacebookLogin::IsInitialized() {
    return Sdk().IsInitialized();
}

bool FacebookLogin::IsLoggedIn() {
    return Sdk().IsLoggedIn();
}

std::string FacebookLogin::CurrentUserId() {
    return Sdk().IsLoggedIn() ? Sdk().UserId() : std::string{};
}

void FacebookLogin::FBLogin(std::function<void(bool)> onLoginCallback) {
    FacebookLogin* self = Instance();
    if (!self) return;  // Quitting.
    self->Logger();
    self->onLoginComplete_ = std::move(onLoginCallback);
    const rt::Ref<FacebookLogin> target = self;
    Sdk().LogInWithReadPermissions({"public_profile", "email"},
                                   [target](const platform::SocialLoginResult& result) {
                                       if (target) target->AuthCallback(result);
                                   });
}

void FacebookLogin::FBLogout() {
    Sdk().LogOut();
}

void FacebookLogin::AuthCallback(const platform::SocialLoginResult& result) {
    // The SDK's error text may name the account, so only our own words go to the log.
    if (result.isLoggedIn) {
        Logger().Log("Logged in to the social network");
    } else {
        Logger().LogError("User cancelled login");
    }
    if (onLoginComplete_) onLoginComplete_(result.isLoggedIn);
}

void FacebookLogin::Awake() {
    Logger();
}

TLog& FacebookLogin::Logger() {
    if (!myLog_) myLog_.emplace("FacebookLogin");
    return *myLog_;
}

}  // namespace lark
