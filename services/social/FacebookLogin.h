#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/core/Singleton.h"
#include "framework/core/TLog.h"
#include "platform/social/SocialSdk.h"

namespace lark {

// The player's social-network account, through the installed SDK (a phone's, else the desktop's
// stand-in). The account's id and token are private: nothing here logs them.
class FacebookLogin final : public Singleton<FacebookLogin> {
public:
    // Returns the SDK installed before. Null goes back to the desktop's.
    static platform::SocialSdk* Install(platform::SocialSdk* sdk);
    static platform::SocialSdk& Sdk();

    // `onReady` hears once, never inside this call, that logins can start.
    static void InitSDK(std::function<void()> onReady);
    static bool IsInitialized();
    static bool IsLoggedIn();
    // Empty while nobody is logged in.
    static std::string CurrentUserId();

    // Answers whether the player is logged in afterwards. A second login before the answer takes
    // the answer over: only its caller hears it.
    static void FBLogin(std::function<void(bool)> onLoginCallback);
    // Answers nobody.
    static void FBLogout();

    void AuthCallback(const platform::SocialLoginResult& result);

private:
    void Awake() override;
    TLog& Logger();

    std::optional<TLog> myLog_;
    std::function<void(bool)> onLoginComplete_;
};

}  // namespace lark
