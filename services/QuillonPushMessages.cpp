/*
 * Schedules two reminders through localPush, one for 4 hours (14400 seconds) and one for 24 hours
 * (86400). Both name the same channel that CreateNotificationChannel sets up, so the identifier
 * must stay the same in all three calls.
 */
#include "services/QuillonPushMessages.h"

#include "runtime/core/GameObject.h"

namespace lark {
namespace {

constexpr const char* kSmallIcon = "small_icon_0";
constexpr const char* kLargeIcon = "icon_0";

}  // namespace

QuillonPushMessages* QuillonPushMessages::Instance() {
    // The reference turns empty when the object goes with its scene, and the next call then makes
    // a new one.
    if (!instance_)
        instance_ = &rt::GameObject::Create("QuillonPushMessage").Add<QuillonPushMessages>();
    return instance_;
}

void QuillonPushMessages::CreateNotificationChannel() {
    localPush->CreateNotificationChannel(ChannelID, Title, "Larkspire push notification");
}

void QuillonPushMessages::SetAllNotifications() {
    // Its one caller is the data manager's save, so the data manager is there.
    constexpr int kHour = 3600;
    localPush->SetNotification(Title,
                               "Dreaming of a new travel? Tap here to continue your larkspire!",
                               4 * kHour, kSmallIcon, kLargeIcon, ChannelID);
    localPush->SetNotification(Title, "Time to have some fun with my larkspire!", 24 * kHour,
                               kSmallIcon, kLargeIcon, ChannelID);
}

}  // namespace lark
