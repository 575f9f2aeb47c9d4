#pragma once

#include <vector>

#include "runtime/core/Behaviour.h"
#include "runtime/time/Routine.h"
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
    // The coins last earned (a won level's), once: coins fly to the counter, which counts from
    // the coins before to the total. False, and nothing shown, when none were earned.
    bool CheckAndShowCoinEffect();

    static constexpr int kCoinsPerFlyingCoin = 100;
    static constexpr float kCoinShowDelay = 1;
    static constexpr float kCoinSpawnGap = 0.02f;
    static constexpr float kCoinFlightGap = 0.05f;
    static constexpr float kCoinCountDelay = 0.8f;
    static constexpr float kCoinSpawnDepth = 500;

private:
    void Awake() override { instance_ = this; }
    void SetButtons(bool enabled);
    rt::Routine CoCoinCollectEffect(int earned);

    static inline rt::Ref<UILobbyMain> instance_;
    rt::Tween inSequence_;
};

}  // namespace lark
