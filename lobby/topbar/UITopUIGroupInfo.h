#pragma once

#include <vector>

#include "runtime/core/Behaviour.h"

namespace rt {
class Button;
class Canvas;
class Text;
}  // namespace rt

namespace lark {

class UILifeTimer;
class UITopUIGroupInfo;

// The object the lobby's coin show flies to, "CoinCollectEffectTarget", on the bar's coin icon.
void AddCoinCollectEffectTarget(UITopUIGroupInfo& bar);

// The lobby's top bar: lives and their timer, coins, jewels, the option and jewel-shop buttons. It
// slides off while the level starts, and rises above the popups while a lives popup is open.
class UITopUIGroupInfo final : public rt::Behaviour {
public:
    static constexpr float MoveSize = 180;
    static constexpr float TweenDuration = 0.5f;
    static constexpr float kCoinCountSeconds = 0.5f;

    rt::Ref<rt::Text> heartCount;
    rt::Ref<rt::Text> coinCount;
    rt::Ref<UILifeTimer> lifeTimer;
    rt::Ref<rt::Text> cashCount;
    std::vector<rt::Ref<rt::Button>> buttons;
    std::vector<rt::Ref<rt::GameObject>> goOptionButton;  // Hidden while the bar is raised.
    rt::Ref<rt::GameObject> topObjects;

    // The one in the loaded scenes, or null.
    static UITopUIGroupInfo* Find();

    // Starts the life timer.
    void InitTopUI();
    void UpdateInfo();
    // The coin counter shows `previous`, then counts to `total`.
    void PlayCoinObtainCountEffect(int previous, int total);
    void ShowObjects(bool updateInfo);
    void HideObjects();

    static void TopUI_UpFront();
    static void TopUI_Restore();
    void TopUISortingOrder_UpFront();
    void TopUISortingOrder_Restore();
    void ShowOnlyMainInfo(bool only);

    void OnOptionButton();
    void OnOpenJewelShop();

private:
    std::vector<bool> formerState_;
    rt::Ref<rt::Canvas> topUICanvas_;
    int defaultSortingOrder_ = 0;
};

}  // namespace lark
