#pragma once

#include "framework/core/Singleton.h"
#include "runtime/core/GameObject.h"

namespace lark {

// Shows, as a phone would, the desktop's notifications that fall due while the game runs: a line
// (id, title), and a notice at the top of the screen for five seconds.
class LocalPushNotices final : public Singleton<LocalPushNotices> {
public:
    static constexpr float kNoticeSeconds = 5;

    // At the game's start: what the last run scheduled is for a player who is away, and the player
    // is back.
    static void StartWatching();

    // The notice on screen, or null.
    rt::GameObject* notice() const { return notice_.get(); }

protected:
    void Update() override;

private:
    void ShowNotice(const std::string& title, const std::string& message);

    rt::Ref<rt::GameObject> notice_;
    double noticeEndsAt_ = 0;
};

}  // namespace lark
