#pragma once

#include <vector>

#include "runtime/core/Behaviour.h"
#include "runtime/tween/Tween.h"
#include "services/ads/GoogleMobileAdsManager.h"

namespace rt {
class Button;
}

namespace lark {

class UITopUIGroupInfo;

// The lobby's bars: the bottom bar with the lobby's buttons, and the top bar above it. Both slide
// off while the level starts.
class UILobbyMain final : public rt::Behaviour {
public:
    static constexpr float MoveSize = 180;
    static constexpr float TweenDuration = 0.5f;
    static constexpr float kBottomHidden = -240 - BannerAD::kHeight;

    static UILobbyMain* Instance() { return instance_; }

    rt::Ref<rt::GameObject> bottomObjects;
    std::vector<rt::Ref<rt::Button>> buttons;
    rt::Ref<UITopUIGroupInfo> topUIGroupInfo;
    rt::Ref<rt::GameObject> btnMaxLevel;  // The extra level's button.

    void HideObjects();
    void ShowObjects(bool firstInLobby);
    // Shows the extra level's button exactly when every stored level is cleared.
    void ControlRandomLevelStartButton();
    void DisableColliders() { SetButtons(false); }
    void EnableColliders() { SetButtons(true); }
    void TopUISortingOrder_UpFront();
    void TopUISortingOrder_Restore();
    void UpdateUIInfo();
    static void UpdateTopUIInfo();

private:
    void Awake() override { instance_ = this; }
    void SetButtons(bool enabled);

    static inline rt::Ref<UILobbyMain> instance_;
    rt::Tween inSequence_;
};

}  // namespace lark
