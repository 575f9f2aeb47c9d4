#pragma once

#include "platform/notifications/ILocalPush.h"
#include "runtime/core/Behaviour.h"

namespace platform {
class DesktopLocalPush;
}

namespace lark {

// The schedule file of the desktop's notifications, in the data folder.
inline constexpr const char* kLocalPushScheduleFile = "LocalNotifications.json";

// The device's notification service: the one installed, else the desktop's schedule file.
platform::ILocalPush& LocalPush();
// The desktop's, when no other service is installed; else null.
platform::DesktopLocalPush* DesktopPush();

// Base of the game's notification schedules.
class LocalPushNotification : public rt::Behaviour {
public:
    // Cancels everything the game has scheduled, then registers the channel.
    void InitLocalPushNotification();
    virtual void CreateNotificationChannel() {}
    virtual void SetAllNotifications() {}

    platform::ILocalPush* localPush = nullptr;

protected:
    void Awake() override { localPush = &LocalPush(); }
    void OnApplicationFocus(bool focused) override;
};

}  // namespace lark
