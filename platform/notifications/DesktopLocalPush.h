#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/notifications/ILocalPush.h"

namespace platform {

// Stand-in for a phone's notification service: the schedule is a file, written whole after every
// change, and the game shows what falls due while it runs (TakeDue). Fire times are UTC instants
// of the clock it is given, so a calendar set forward brings them on.
class DesktopLocalPush final : public ILocalPush {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Hears each error line: a file that cannot be read, is damaged or cannot be written.
    using Report = std::function<void(const std::string&)>;

    struct Channel {
        std::string id;
        std::string name;
        std::string description;
    };
    struct Notification {
        std::int32_t id = 0;
        std::string title;
        std::string message;
        std::chrono::system_clock::time_point fireAt;
        std::string smallIcon;
        std::string largeIcon;
        std::string channelId;
    };

    // Reads the schedule the file holds, if any. Without a file it keeps the schedule in memory.
    DesktopLocalPush(std::filesystem::path file, Clock now, Report report);

    void ClearAllNotifications() override;
    void CreateNotificationChannel(const std::string& channelId, const std::string& title,
                                   const std::string& description) override;
    std::int32_t SetNotification(const std::string& title, const std::string& message,
                                 int secondsFromNow, const std::string& smallIcon,
                                 const std::string& largeIcon,
                                 const std::string& channelId) override;

    // Takes the notifications whose time has come off the schedule, the earliest first.
    std::vector<Notification> TakeDue();

    const std::vector<Notification>& scheduled() const { return scheduled_; }
    const std::vector<Channel>& channels() const { return channels_; }

private:
    void Load();
    void Save();

    std::filesystem::path file_;
    Clock now_;
    Report report_;
    std::vector<Channel> channels_;
    std::vector<Notification> scheduled_;
    std::int32_t nextId_ = 1;
    bool isUnreadable_ = false;  // Then it is not written over in this run.
};

}  // namespace platform
