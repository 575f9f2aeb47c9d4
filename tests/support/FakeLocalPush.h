/*
 * Records notification calls in plain lists and delivers nothing, so no delay is ever waited for.
 * Constructing it installs it as the service and keeps the one before, which the destructor puts
 * back; nested fakes must therefore end in reverse order.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/notifications/ILocalPush.h"

namespace lark::test {

// The game's notification service for as long as it exists: it keeps what the game asks for.
class FakeLocalPush final : public platform::ILocalPush {
public:
    struct Channel {
        std::string id;
        std::string title;
        std::string description;
    };
    struct Notification {
        std::int32_t id = 0;
        std::string title;
        std::string message;
        int secondsFromNow = 0;
        std::string smallIcon;
        std::string largeIcon;
        std::string channelId;
    };

    FakeLocalPush() : previous_(Install(this)) {}
    ~FakeLocalPush() override { Install(previous_); }
    FakeLocalPush(const FakeLocalPush&) = delete;
    FakeLocalPush& operator=(const FakeLocalPush&) = delete;

    // Empties only the scheduled list. Channels stay, and nextId goes on counting, so a
    // notification made after a clear gets a fresh id.
    void ClearAllNotifications() override {
        scheduled.clear();
        ++clears;
    }
    void CreateNotificationChannel(const std::string& channelId, const std::string& title,
                                   const std::string& description) override {
        channels.push_back({channelId, title, description});
    }
    std::int32_t SetNotification(const std::string& title, const std::string& message,
                                 int secondsFromNow, const std::string& smallIcon,
                                 const std::string& largeIcon,
                                 const std::string& channelId) override {
        scheduled.push_back(
            {nextId, title, message, secondsFromNow, smallIcon, largeIcon, channelId});
        // Returns the id just stored, then moves on: the first call gives 1 and the second 2, even
        // with a clear between them.
        return nextId++;
    }

    std::vector<Channel> channels;  // Every registration, repeats included.
    std::vector<Notification> scheduled;
    int clears = 0;
    // A test may set this to choose the next id.
    std::int32_t nextId = 1;  // The id the next notification is given.

private:
    platform::ILocalPush* previous_;
};

}  // namespace lark::test
