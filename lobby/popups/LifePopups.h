#pragma once

#include "framework/popup/DefaultPopup.h"
#include "runtime/time/Routine.h"

namespace rt {
class Button;
class Text;
}  // namespace rt

namespace lark {

// The key that says the bonus lives have been claimed on this device.
inline constexpr const char* kBonusLifeKey = "BonusLifeKey";
inline constexpr int kLivesPerRefill = 5;
inline constexpr int kPriceOfLives = 50;

// Five free lives, once per device; an advert gives five more.
class BonusLifePopup final : public DefaultPopup {
public:
    rt::Ref<rt::GameObject> claimButton;
    rt::Ref<rt::GameObject> adRewardButton;

    void OnClaimButton();
    void OnADRewardButton();
    void RewardADResult(bool result);

private:
    void Awake() override;
};

// Five lives for 50 jewels or an advert, with the time to the next life counting down.
class BuyLifePopup final : public SimplePopup {
public:
    rt::Ref<rt::Text> lifeCount;
    rt::Ref<rt::Text> remainTimeToGetNextLife;
    rt::Ref<rt::GameObject> btnAdActive;
    rt::Ref<rt::GameObject> btnAdDisable;
    rt::Delegate<> OnPopupClosedAction;  // Runs after a purchase with jewels only.

    void SetPopupClosedActionWhenPurchase(rt::Delegate<> action) {
        OnPopupClosedAction = std::move(action);
    }

    void PlayPopupInAnimation() override;
    void OnPopupClosed() override;

    void OnBuyButton();
    void ShowRewardAD();
    void RewardADResult(bool result);

private:
    rt::Routine CoTimer();
    void CheckNetworkForAd();

    rt::TaskHandle timer_;
};

// The bonus-life popup until its claim is used, then the buy-life popup; both after the active
// popup. `whenLivesGained` is the first one's closed action and the second's after a purchase.
void ShowLifePopup(rt::Delegate<> whenLivesGained);

}  // namespace lark
