#pragma once

#include <string>
#include <vector>

#include "runtime/core/Behaviour.h"

namespace lark {

// Stand-in: keeps the schedule in memory; no channel is registered and no device is told yet.
class LocalPushNotification : public rt::Behaviour {
public:
    struct Notification {
        std::string message;
        int secondsFromNow = 0;
    };

    // Cancels everything that is scheduled.
    void InitLocalPushNotification() { scheduled_.clear(); }
    virtual void SetAllNotifications() {}

    const std::vector<Notification>& scheduled() const { return scheduled_; }

protected:
    void OnApplicationFocus(bool focused) override {
        if (focused) scheduled_.clear();
    }

    std::vector<Notification> scheduled_;
};

// The reminders that call the player back to the game.
class QuillonPushMessages : public LocalPushNotification {
public:
    // Made on first use; lives with its scene.
    static QuillonPushMessages* Instance();

    void SetAllNotifications() override;

private:
    static inline rt::Ref<QuillonPushMessages> instance_;
};

}  // namespace lark
