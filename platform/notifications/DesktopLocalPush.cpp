/*
 * Keeps a schedule of notifications and their channels in memory and mirrors it to a JSON file.
 * The constructor loads the file, methods that change the state write it back whole through Save,
 * and TakeDue hands over the notifications whose time has come. Time comes from the injected
 * clock, and file trouble goes to the report callback instead of the caller. Without a file path
 * the schedule lives in memory only.
 */
#include "platform/notifications/DesktopLocalPush.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/files/Files.h"

namespace platform {
namespace {

using Json = nlohmann::json;
using std::chrono::system_clock;
namespace chrono = std::chrono;

// "2026-12-29T18:35:56Z": whole seconds, UTC.
std::string WriteInstant(system_clock::time_point time) {
    // Floor rounds towards the past, before 1970 too. A time stored at 56.7 seconds is read back
    // as 56, so after a restart a notification may be due up to a second earlier.
    const auto seconds = chrono::floor<chrono::seconds>(time);
    const auto day = chrono::floor<chrono::days>(seconds);
    const chrono::year_month_day date(day);
    const chrono::hh_mm_ss clock(seconds - day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(date.year()),
                  unsigned(date.month()), unsigned(date.day()), int(clock.hours().count()),
                  int(clock.minutes().count()), int(clock.seconds().count()));
    return text;
}

std::optional<system_clock::time_point> ReadInstant(const std::string& text) {
    int year = 0;
    unsigned month = 0, day = 0;
    int hour = 0, minute = 0, second = 0, used = 0;
    // %n stores the number of characters consumed but does not count as a conversion. It is
    // reached only after the Z has matched, so a missing Z leaves used at 0 and trailing text
    // leaves it short of the size; both are refused.
    if (std::sscanf(text.c_str(), "%4d-%2u-%2uT%2d:%2d:%2dZ%n", &year, &month, &day, &hour, &minute,
                    &second, &used) != 6 ||
        used != static_cast<int>(text.size())) {
        return std::nullopt;
    }
    const chrono::year_month_day date{chrono::year(year), chrono::month(month), chrono::day(day)};
    // ok() refuses days the calendar lacks, such as 30 February. Leap seconds, written as 60, are
    // refused as well.
    if (!date.ok() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        return std::nullopt;
    }
    return chrono::sys_days(date) + chrono::hours(hour) + chrono::minutes(minute) +
           chrono::seconds(second);
}

bool IsText(const Json& record, const char* member) {
    return record.contains(member) && record[member].is_string();
}

// Turns one stored record into a notification, or nothing when a member is missing, has the wrong
// type or is out of range. Types are checked before the get calls, which would throw on a
// mismatch.
std::optional<DesktopLocalPush::Notification> ReadNotification(const Json& record) {
    if (!record.is_object() || !record.contains("id") || !record["id"].is_number_integer()) {
        return std::nullopt;
    }
    for (const char* member : {"title", "message", "fireAt", "smallIcon", "largeIcon", "channel"}) {
        if (!IsText(record, member)) return std::nullopt;
    }
    const auto id = record["id"].get<std::int64_t>();
    const auto fireAt = ReadInstant(record["fireAt"].get<std::string>());
    if (id < 1 || id > std::numeric_limits<std::int32_t>::max() || !fireAt) return std::nullopt;
    return DesktopLocalPush::Notification{
        .id = static_cast<std::int32_t>(id),
        .title = record["title"].get<std::string>(),
        .message = record["message"].get<std::string>(),
        .fireAt = *fireAt,
        .smallIcon = record["smallIcon"].get<std::string>(),
        .largeIcon = record["largeIcon"].get<std::string>(),
        .channelId = record["channel"].get<std::string>(),
    };
}

}  // namespace

DesktopLocalPush::DesktopLocalPush(std::filesystem::path file, Clock now, Report report)
    : file_(std::move(file)), now_(std::move(now)), report_(std::move(report)) {
    // Load uses the report callback and the path, so it runs after the members are set. A path
    // without a file is an ordinary first start and reports nothing.
    if (!file_.empty() && FileExists(file_)) Load();
}

// Channels and the next id survive, so numbering goes on where it was.
void DesktopLocalPush::ClearAllNotifications() {
    if (scheduled_.empty()) return;
    scheduled_.clear();
    Save();
}

void DesktopLocalPush::CreateNotificationChannel(const std::string& channelId,
                                                 const std::string& title,
                                                 const std::string& description) {
    Channel channel{channelId, title, description};
    // Channels are unique by id: a known one is replaced in place, keeping its position, and an
    // unchanged one causes no write.
    const auto known =
        std::ranges::find(channels_, channelId, [](const Channel& each) { return each.id; });
    if (known == channels_.end()) {
        channels_.push_back(std::move(channel));
    } else if (known->name != title || known->description != description) {
        *known = std::move(channel);
    } else {
        return;
    }
    Save();
}

std::int32_t DesktopLocalPush::SetNotification(const std::string& title, const std::string& message,
                                               int secondsFromNow, const std::string& smallIcon,
                                               const std::string& largeIcon,
                                               const std::string& channelId) {
    const std::int32_t id = nextId_;
    // The next id moves on before Save, so the file already holds the one after this. Ids stay
    // positive: 2147483647 is followed by 1.
    nextId_ = id == std::numeric_limits<std::int32_t>::max() ? 1 : id + 1;
    scheduled_.push_back({id, title, message, now_() + chrono::seconds(secondsFromNow), smallIcon,
                          largeIcon, channelId});
    Save();
    return id;
}

// Removes the due notifications from the schedule and returns them, earliest first. One whose time
// equals now is due.
std::vector<DesktopLocalPush::Notification> DesktopLocalPush::TakeDue() {
    const auto now = now_();
    std::vector<Notification> due;
    std::erase_if(scheduled_, [&](Notification& each) {
        if (each.fireAt > now) return false;
        due.push_back(std::move(each));
        return true;
    });
    // Callers may poll this often; with nothing due the file is left alone.
    if (due.empty()) return due;
    // The stable sort keeps notifications with equal times in the order they were scheduled.
    std::ranges::stable_sort(due, {}, [](const Notification& each) { return each.fireAt; });
    // Saving before the return keeps delivered notifications from coming back at the next start.
    Save();
    return due;
}

void DesktopLocalPush::Load() {
    const auto text = ReadFile(file_);
    if (!text) {
        // This flag makes Save do nothing, so a file that could not be read keeps its contents
        // while the schedule goes on in memory.
        isUnreadable_ = true;
        report_("The notification schedule cannot be used now: " + text.error() +
                "; it is not written over in this run");
        return;
    }
    // With exceptions off, malformed text yields a discarded value, which fails the is_object test
    // below like any other wrong shape.
    const Json json = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!json.is_object() || !json.contains("notifications") || !json["notifications"].is_array()) {
        const auto aside = SetFileAside(file_);
        report_("The notification schedule in " + file_.string() + " is damaged; starting " +
                "without it (" + (aside ? "kept as " + aside->string() : aside.error()) + ")");
        return;
    }
    if (json.contains("channels") && json["channels"].is_array()) {
        // Channels are optional in the file, and unusable ones are skipped without a report.
        for (const Json& record : json["channels"]) {
            if (record.is_object() && IsText(record, "id") && IsText(record, "name") &&
                IsText(record, "description")) {
                channels_.push_back({record["id"].get<std::string>(),
                                     record["name"].get<std::string>(),
                                     record["description"].get<std::string>()});
            }
        }
    }
    std::int32_t highest = 0;
    int dropped = 0;
    for (const Json& record : json["notifications"]) {
        if (auto notification = ReadNotification(record)) {
            highest = std::max(highest, notification->id);
            scheduled_.push_back(std::move(*notification));
        } else {
            ++dropped;
        }
    }
    if (dropped > 0) {
        report_("The notification schedule in " + file_.string() + " held " +
                std::to_string(dropped) + " unusable notification(s); they are dropped");
    }
    // The contains test must come first, as a const Json may not be indexed by a missing key. The
    // reference keeps the temporary alive.
    const Json& next = json.contains("nextId") ? json["nextId"] : Json();
    // A stored 8 with a highest id of 5 gives 8, since 6 and 7 may belong to notifications already
    // taken. A stored 3 gives 6 instead. A missing or non-integer value counts as 0 and so loses
    // to the highest id plus one, which is 1 for an empty list.
    const std::int64_t stored = next.is_number_integer() ? next.get<std::int64_t>() : 0;
    // Ids count on from the highest known, so that none is handed out twice.
    nextId_ = stored > highest && stored <= std::numeric_limits<std::int32_t>::max()
                  ? static_cast<std::int32_t>(stored)
                  : (highest == std::numeric_limits<std::int32_t>::max() ? 1 : highest + 1);
}

// Writes the complete state each time. A failed write is only reported; memory stays as it is, and
// the next change tries again.
void DesktopLocalPush::Save() {
    if (file_.empty() || isUnreadable_) return;  // Unreadable: said at the load.
    Json channels = Json::array();
    for (const Channel& channel : channels_) {
        channels.push_back({{"id", channel.id},
                            {"name", channel.name},
                            {"description", channel.description},
                            {"importance", "high"}});
    }
    // Starting from an explicit array makes an empty schedule come out as [] and not null, which
    // Load would treat as damage.
    Json notifications = Json::array();
    for (const Notification& each : scheduled_) {
        notifications.push_back({{"id", each.id},
                                 {"title", each.title},
                                 {"message", each.message},
                                 {"fireAt", WriteInstant(each.fireAt)},
                                 {"smallIcon", each.smallIcon},
                                 {"largeIcon", each.largeIcon},
                                 {"channel", each.channelId}});
    }
    const Json json = {
        {"nextId", nextId_}, {"channels", channels}, {"notifications", notifications}};
    // The replace handler turns invalid UTF-8 in a title or message into U+FFFD; the default one
    // would throw.
    const auto written =
        WriteFileWhole(file_, json.dump(2, ' ', false, Json::error_handler_t::replace));
    if (!written) report_("The notification schedule was not saved: " + written.error());
}

}  // namespace platform
