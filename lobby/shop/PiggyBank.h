#pragma once

#include <string>
#include <vector>

#include "level_ui/popups/PopUpForIngame.h"
#include "services/store/IAPModule.h"

namespace rt {
class Text;
}

namespace lark {

// The piggy bank's rules, over the game options and the player's level.
bool IsOnPiggy();
bool CanUsePiggy();

// Shows what the piggy bank has saved and buys it out once it is full; the server's acceptance
// pays `piggyNeedCoin`.
class PopUpPiggyBank final : public PopUpForIngame {
public:
    static constexpr int kLeastTarget = 400;

    rt::Ref<rt::GameObject> btnBuyActive;
    rt::Ref<rt::GameObject> btnBuyDeActive;
    rt::Ref<rt::GameObject> infoPanel;
    rt::Ref<rt::GameObject> txtFullNotice;
    std::vector<rt::Ref<rt::GameObject>> pigIcons;  // Empty, part-full, full.
    rt::Ref<rt::Text> txtCount;
    rt::Ref<rt::Text> txtActivePrice;
    rt::Ref<rt::Text> txtDeActivePrice;
    rt::Ref<rt::Text> txtSaleRate;
    std::string currentProduct;

    void InIt();
    void SetCount();
    void SetPrice();
    void ShowInfoPanel();
    void HideInfoPanel();
    void Buy();
    void OnPurchaseSuccessFromStore(const IAPModule::IAPSuccessResult* result);
    void OnPurchaseFail(const IAPModule::IAPFailResult& result);

private:
    void OnEnable() override;
    void OnCheckAnswered(const std::string& productId, bool result, bool accepted);
};

// The lobby's piggy bank: what it has saved, "FULL", or "Refresh" while the server has not said.
class UILobbyBtnPiggyBank final : public rt::Behaviour {
public:
    std::vector<rt::Ref<rt::GameObject>> pigIcons;
    rt::Ref<rt::Text> txtCount;

    void InIt();
    void SetCount();

private:
    void Awake() override;
    void OnEnable() override { InIt(); }
    void Start() override;
};

}  // namespace lark
