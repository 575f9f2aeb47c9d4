/*
 * Chooses between an installed notification service and the desktop's own, and clears pending
 * notifications at set-up and whenever the game regains focus. Awake stores the choice in
 * localPush, so it must run before InitLocalPushNotification, which uses the pointer unchecked.
 */
#include "services/notifications/LocalPushNotification.h"

#include <memory>

#include "platform/notifications/DesktopLocalPush.h"
#include "runtime/core/Log.h"
#include "runtime/core/Static.h"
#include "runtime/storage/Folders.h"
#include "runtime/time/Clock.h"

namespace lark {

platform::DesktopLocalPush* DesktopPush() {
    // One per runtime: it reads the folders and the clock of the run.
    static auto& desktop = rt::Static<std::unique_ptr<platform::DesktopLocalPush>>();
    if (platform::ILocalPush::Installed()) return nullptr;
    if (!desktop) {
        const auto& folder = rt::Folders::Current().persistent;
        // An empty data folder is passed on as an empty path; joining it to the file name would
        // give a path relative to the working directory.
        desktop = std::make_unique<platform::DesktopLocalPush>(
            folder.empty() ? folder : folder / kLocalPushScheduleFile,
            [] { return rt::Clock::Current().UtcNow(); },
            [](const std::string& line) { rt::LogError("{0}", line); });
    }
    return desktop.get();
}

platform::ILocalPush& LocalPush() {
    if (platform::ILocalPush* installed = platform::ILocalPush::Installed()) return *installed;
    // Never null here: DesktopPush returns null just when a service is installed, which the line
    // above has ruled out.
    return *DesktopPush();
}

void LocalPushNotification::InitLocalPushNotification() {
    localPush->ClearAllNotifications();
    CreateNotificationChannel();
}

void LocalPushNotification::OnApplicationFocus(bool focused) {
    if (focused) localPush->ClearAllNotifications();
}

}  // namespace lark
