#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The device's local notifications: reminders it shows at their time, whether the game runs or not.
class ILocalPush {
public:
    virtual ~ILocalPush() = default;

    // Cancels every notification of the game, shown or still to come.
    virtual void ClearAllNotifications() = 0;
    // A channel of high importance, named by the title.
    virtual void CreateNotificationChannel(const std::string& channelId, const std::string& title,
                                           const std::string& description) = 0;
    // Answers the notification's id.
    virtual std::int32_t SetNotification(const std::string& title, const std::string& message,
                                         int secondsFromNow, const std::string& smallIcon,
                                         const std::string& largeIcon,
                                         const std::string& channelId) = 0;

    // The service a port or a test installed; null when none is, and the game uses the desktop's.
    static ILocalPush* Installed();
    // Returns the one installed before.
    static ILocalPush* Install(ILocalPush* push);
};

}  // namespace platform
