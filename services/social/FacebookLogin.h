#pragma once

#include <functional>
#include <string>

namespace lark {

// Stand-in: the social network is ready at once and nobody is ever logged in to it, so the option
// popup's disconnect button stays hidden and nothing signs a player out without a server.
class FacebookLogin {
public:
    static bool IsInitialized() { return true; }
    static bool IsLoggedIn() { return false; }
    // Empty while nobody is logged in.
    static std::string CurrentUserId() { return {}; }

    // Answers whether the player is logged in afterwards.
    static void FBLogin(const std::function<void(bool)>& onLoginCallback) {
        onLoginCallback(false);
    }
    static void FBLogout() {}
};

}  // namespace lark
