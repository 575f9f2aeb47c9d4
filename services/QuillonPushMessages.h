#pragma once

#include "services/notifications/LocalPushNotification.h"

namespace lark {

// The reminders that call the player back to the game, scheduled at every save.
class QuillonPushMessages : public LocalPushNotification {
public:
    static constexpr const char* Title = "Larkspire";
    static constexpr const char* ChannelID = "1002";

    // Made on first use; lives with its scene.
    static QuillonPushMessages* Instance();

    void CreateNotificationChannel() override;
    void SetAllNotifications() override;

private:
    static inline rt::Ref<QuillonPushMessages> instance_;
};

}  // namespace lark
