#include "data/DataManager.h"
#include "data/player/LifeSystem.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyScene.h"
#include "lobby/map/Stage.h"
#include "lobby/map/StageTheme.h"
#include "lobby/map/UIStageListController.h"
#include "lobby/popups/LevelStartPopup.h"
#include "lobby/popups/LifePopups.h"
#include "lobby/popups/LobbyAlerts.h"
#include "lobby/popups/OptionPopup.h"
#include "lobby/popups/PopUpBoosterShop.h"
#include "lobby/popups/PopUpRandomLevelStart.h"
#include "runtime/core/World.h"
#include "runtime/storage/Preferences.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/ScrollView.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/OffscreenShots.h"

namespace lark::test {
namespace {

// Pictures of the title, the lobby and its map and every lobby popup, for a person to look at.
class LobbyScreenshotsTest : public LobbyTest {
protected:
    LobbyScreenshotsTest() { shots_.Open(runtime()); }
    void OpenWindow() { shots_.Open(runtime()); }
    // The picture must show each of these parts of the scene.
    void Shoot(const std::string& name, std::initializer_list<std::string_view> parts) {
        std::vector<const rt::GameObject*> regions;
        for (const std::string_view part : parts) {
            regions.push_back(rt::World::Current().FindByName(part));
        }
        shots_.Shoot(name, regions);
    }
    // The lobby's bars, and the sky of the backdrop that shows whole.
    void ShootLobby(const std::string& name) {
        const rt::GameObject* sky = nullptr;
        for (const ThemeBackdrop* backdrop : rt::World::Current().FindAll<ThemeBackdrop>()) {
            if (backdrop->gameObject().activeInHierarchy() && backdrop->sky &&
                rt::Layout::Of(backdrop->sky->gameObject()).alpha > 0.99f) {
                sky = &backdrop->sky->gameObject();
            }
        }
        shots_.Shoot(name, {rt::World::Current().FindByName("TopObjects"),
                            rt::World::Current().FindByName("Start"), sky});
    }
    // The popup's panel and one of its buttons.
    template <class T>
    void ShootPopup(const std::string& name, std::string_view button) {
        ASSERT_TRUE(RunUntil([] { return PopupOf<T>() != nullptr; })) << name;
        RunSeconds(1);
        const rt::GameObject& popup = Popup()->gameObject();
        shots_.Shoot(name, {popup.FindChild("Panel"), popup.FindChild(button)});
    }
    static UIStageListController& Map() {
        return *rt::World::Current().Find<UIStageListController>();
    }
    // Scrolls the way a drag does, a little each frame, until the background turns to the theme.
    bool ScrollUntilTheme(int theme, float step) {
        for (int k = 0; k < 1000; ++k) {
            if (ThemeManager::Instance()->currentTheme() == theme) return true;
            Map().vScrollView->SetOffset(Map().vScrollView->offset() + step);
            RunFrames(1);
        }
        return false;
    }

    OffscreenShots shots_{temp.path() / "shots"};
};

TEST_F(LobbyScreenshotsTest, TheTitleTheMapAndItsThemes) {
    LaunchToTitle();
    RunSeconds(1);
    Shoot("title", {"Background", "Start"});
    Tap("Start");
    AwaitLobby();
    ShootPopup<PopUpDailyGift>("daily_gift", "Claim");
    CloseAllPopups();
    ShootLobby("lobby_bottom");

    runtime().Quit();
    Restart();
    OpenWindow();
    LaunchToTitle();
    StoreLevelsUpTo(200);
    DataManager::MyInfo().LevelJump(45);
    Tap("Start");
    AwaitLobby();
    CloseAllPopups();
    ShootLobby("lobby_mid_map");
    // Down the map out of stage 3 into stage 2: the backgrounds cross-fade, here halfway.
    ASSERT_TRUE(ScrollUntilTheme(1, 30));
    RunSeconds(0.5f);
    Shoot("theme_fade", {"TopObjects", "Start"});
    RunSeconds(1.5f);
    ShootLobby("theme_after_fade");
    // Up the map into stage 4, which the player has not reached: blurred.
    ASSERT_TRUE(ScrollUntilTheme(3, -30));
    RunSeconds(2);
    ShootLobby("theme_blur");
}

TEST_F(LobbyScreenshotsTest, ThePopupsOfTheLobby) {
    // Rated already, so that no review offer comes after the reveal (UpdateAndReviewTest shows it).
    rt::Preferences::Current().SetInt("PopUpReview", 1);
    LaunchToTitle();
    StoreLevelsUpTo(40);
    DataManager::MyInfo().LevelJump(21);
    Tap("Start");
    AwaitLobby();
    // The daily gift stands in front of the reveal.
    if (!PopupOf<PopUpNewStage>()) Popup()->Close();
    ShootPopup<PopUpNewStage>("new_stage", "Sky");
    CloseAllPopups();
    RunSeconds(3);
    MyItemInfo& rockets =
        *DataManager::MyInfo().GetMyItemInfo(static_cast<int>(BOOSTER_IID::ROCKET));
    rockets.UpdateCount(-rockets.ItemCount());
    Tap("Start");
    ShootPopup<LevelStartPopup>("level_start", "Play");
    Tap("Booster7");
    RunFrames(2);
    Shoot("level_start_boosters", {"Play"});
    Tap("Booster6");
    ShootPopup<PopUpBoosterShop>("booster_shop", "Buy");
    CloseAllPopups();
    LobbyManager::Instance()->PopUpOption();
    ShootPopup<OptionPopup>("option", "Quit");
    CloseAllPopups();

    DataManager::MyInfo().LevelJump(DataManager::LevelData().MaxLevel() + 1);
    ReenterLobby();
    CloseAllPopups();
    ShootLobby("lobby_every_level_cleared");
    Tap("Start");
    ShootPopup<PopUpMaxLevelAlert>("max_level_alert", "Play");
    Tap("Play");
    ShootPopup<PopUpRandomLevelStart>("extra_level", "Play");
    CloseAllPopups();

    while (LifeSystem::Instance()->UseLife()) {
    }
    Tap("ExtraLevel");
    ShootPopup<BonusLifePopup>("bonus_life", "Claim");
    Tap("Claim");
    CloseAllPopups();
    while (LifeSystem::Instance()->UseLife()) {
    }
    Tap("ExtraLevel");
    ShootPopup<BuyLifePopup>("buy_life", "Buy");
}

}  // namespace
}  // namespace lark::test
