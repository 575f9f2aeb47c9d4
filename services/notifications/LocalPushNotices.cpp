/*
 * Polls the desktop's notification schedule every frame and puts what has fallen due on screen.
 * StartWatching clears the schedule before it first calls Instance, so nothing left by the last
 * run can be shown. From then on Update removes an expired notice, takes the due notifications and
 * hands each to ShowNotice, which sets the notice and its end time that later Updates test.
 */
#include "services/notifications/LocalPushNotices.h"

#include "platform/notifications/DesktopLocalPush.h"
#include "runtime/core/Log.h"
#include "runtime/time/Clock.h"
#include "runtime/ui/Build.h"
#include "services/notifications/LocalPushNotification.h"

namespace lark {
namespace {

constexpr int kNoticeOrder = 210;  // Above the popups and the advert overlay.

}  // namespace

void LocalPushNotices::StartWatching() {
    LocalPush().ClearAllNotifications();
    Instance();
}

void LocalPushNotices::Update() {
    const double now = rt::Clock::Current().realTimeSinceStartup();
    if (notice_ && now >= noticeEndsAt_ - rt::kTimeTolerance) notice_->Destroy();
    platform::DesktopLocalPush* desktop = DesktopPush();
    if (!desktop) return;  // A phone shows its own.
    // Two notifications due in one frame are both logged, but the second replaces the first at
    // once, so just the last stays visible.
    for (const auto& due : desktop->TakeDue()) {
        rt::Log("Notification {0}: {1}", due.id, due.title);
        ShowNotice(due.title, due.message);
    }
}

void LocalPushNotices::ShowNotice(const std::string& title, const std::string& message) {
    namespace ui = rt::ui;
    if (notice_) notice_->Destroy();
    rt::Canvas& canvas = ui::AddCanvas("LocalPushNotice", kNoticeOrder);
    rt::GameObject& root = canvas.gameObject();
    root.KeepAlive();  // A scene change does not cut it short.
    rt::GameObject& panel =
        ui::AddPanel(root, "Panel",
                     {.position = {0, -140}, .size = {1000, 220}, .anchor = ui::kTop},
                     {0.97f, 0.96f, 0.93f, 0.97f}, 28)
            .gameObject();
    ui::AddText(panel, "Title", {{0, 50}, {920, 70}}, title, 50).color = {0.2f, 0.16f, 0.3f};
    ui::AddText(panel, "Message", {{0, -35}, {920, 110}}, message, 40).color = {0.25f, 0.25f,
                                                                                0.28f};
    notice_ = &root;
    // Counted in real time: a notice shown at 12.0 s goes in the first Update at about 17.0 s.
    noticeEndsAt_ = rt::Clock::Current().realTimeSinceStartup() + kNoticeSeconds;
}

}  // namespace lark
