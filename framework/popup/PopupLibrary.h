#pragma once

#include <string>

#include "runtime/tween/Tween.h"

namespace rt {
class Image;
}

namespace lark {

// The name of a template registered with the World; empty where a scene has no such popup.
using PopupTemplate = std::string;

// A scene's popups: the object they are made under, the background that dims the scene behind them,
// and the template of each kind. CreatePopupLibrary (PopupTemplates.h) builds one.
class PopupLibrary final : public rt::Behaviour {
public:
    static PopupLibrary* Instance() { return instance_; }

    // Showing a background that is shown, or hiding one that is hidden, does nothing.
    void ShowPopupBackground(bool lighter, float duration, float delay);
    void ShowPopupBackgroundFast();
    void HidePopupBackground();

    rt::Ref<rt::GameObject> PopUpCanvas;
    rt::Ref<rt::Image> PopupBackground;

    PopupTemplate ExitPopup;
    PopupTemplate ErrorPopup;
    PopupTemplate EpisodeRewardPopup;
    PopupTemplate LevelStartPopup;
    PopupTemplate OptionPopup;
    PopupTemplate BonusLifePopup;
    PopupTemplate LevelStartSlidePopUp;
    PopupTemplate IngameOptionPopUp;
    PopupTemplate LevelFailSlidePopup;
    PopupTemplate IngameQuitPopUp;
    PopupTemplate LevelSuccessSlidePopUp;
    PopupTemplate PopUpJewelStore;
    PopupTemplate PopUpItemStore;
    PopupTemplate PopUpStaterPack;
    PopupTemplate PopUpIngameItemRewardAD;
    PopupTemplate PopUpIngameMoveRewardAD;
    PopupTemplate PopUpConnectionLost;
    PopupTemplate PopUpReview;
    PopupTemplate BuyLifePopup;
    PopupTemplate PopUpLevelRestart;
    PopupTemplate ForceUpdatePopup;
    PopupTemplate PopUpBoosterShop;
    PopupTemplate PopUpPiggyBank;
    PopupTemplate PopUpRandomLevelStart;
    PopupTemplate PopUpMaxLevelAlert;
    PopupTemplate PopUpNewEpisodeAlert;
    PopupTemplate PopUpBlackFriday;
    PopupTemplate PopUpNewStage;
    PopupTemplate PopUpDailyGift;

private:
    void Awake() override { instance_ = this; }

    static inline rt::Ref<PopupLibrary> instance_;

    rt::Tween backgroundFade_;
    bool isBackgroundActive_ = false;
};

}  // namespace lark
