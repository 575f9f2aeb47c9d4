#include <cstdlib>

#include "data/DataManager.h"
#include "data/config/GameOptionInfo.h"
#include "data/player/LifeSystem.h"
#include "lobby/LobbyManager.h"
#include "lobby/LobbyScene.h"
#include "lobby/effects/UICoinCollectEffect.h"
#include "lobby/map/Stage.h"
#include "lobby/map/StageTheme.h"
#include "lobby/map/UIStageListController.h"
#include "lobby/popups/LevelStartPopup.h"
#include "lobby/popups/LifePopups.h"
#include "lobby/popups/LobbyAlerts.h"
#include "lobby/popups/OptionPopup.h"
#include "lobby/popups/PopUpBoosterShop.h"
#include "lobby/popups/PopUpRandomLevelStart.h"
#include "lobby/shop/PiggyBank.h"
#include "lobby/shop/ShopPopups.h"
#include "lobby/start/GameStart.h"
#include "runtime/core/World.h"
#include "runtime/input/Input.h"
#include "runtime/storage/Preferences.h"
#include "runtime/time/Clock.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Layout.h"
#include "runtime/ui/ScrollView.h"
#include "services/ads/GoogleMobileAdsManager.h"
#include "services/age/GoogleFamilyPolicyManager.h"
#include "services/age/GoogleFamilyPolicyPopup.h"
#include "services/social/FacebookLogin.h"
#include "services/store/IAPManager.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/ButtonsUnder.h"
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
    // The popup's panel and one of its buttons; or two parts of it, for a panel that its rows
    // cover.
    template <class T>
    void ShootPopup(const std::string& name, std::string_view button,
                    std::string_view part = "Panel") {
        ASSERT_TRUE(RunUntil([] { return PopupOf<T>() != nullptr; })) << name;
        RunSeconds(1);
        const rt::GameObject& popup = Popup()->gameObject();
        shots_.Shoot(name, {popup.FindChild(part), popup.FindChild(button)});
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

TEST_F(LobbyScreenshotsTest, TheAgeGateOnAFirstStart) {
    rt::Preferences::Current().Delete(GoogleFamilyPolicyManager::GFPKey);
    LaunchGame(std::nullopt);
    ASSERT_TRUE(Await([] { return rt::World::Current().Find<GoogleFamilyPolicyPopup>(); }));
    RunSeconds(1);
    TapObject(*rt::World::Current().FindByName("AgeInput"));
    rt::Input::Current().TypeText("12");
    RunFrames(2);
    Shoot("age_gate", {"AgePanel", "Accept"});
}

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
    // The daily gift and the starter pack stand in front of the reveal.
    for (int k = 0; k < 3 && Popup() && !PopupOf<PopUpNewStage>(); ++k) {
        Popup()->Close();
        RunSeconds(1);
    }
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

    // The desktop's social login asks first; once connected the options offer the disconnect.
    FacebookLogin::FBLogin([](bool) {});
    RunSeconds(1);
    Shoot("social_confirmation", {"ConfirmationPanel", "Connect", "Cancel"});
    Tap("Connect");
    LobbyManager::Instance()->PopUpOption();
    ShootPopup<OptionPopup>("option_connected", "Disconnect");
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

// The shop popups over the lobby, the piggy bank empty, part-full and full, and the desktop
// store's confirmation.
TEST_F(LobbyScreenshotsTest, TheShops) {
    LaunchToTitle();
    GameOptionInfo::Piggy_on = true;
    GameOptionInfo::Black_Friday_ON = true;
    Tap("Start");
    AwaitLobby();
    GameOptionInfo::Piggy_on = GameOptionInfo::Black_Friday_ON = true;
    GameOptionInfo::Piggy_start_level = GameOptionInfo::Black_Friday_Start_Level = 1;
    CloseAllPopups();
    PiggyBankData& bank = DataManager::ContentsDataInfo().PiggyBankInfo().piggyBankData;
    bank = {.isLoaded = true, .code = 100, .piggyNeedCoin = 300, .piggyDiscountRate = 30};
    ReenterLobby();
    CloseAllPopups();
    Shoot("lobby_shop_buttons", {"TopObjects", "SpecialOffer"});

    PopupManager& popups = *PopupManager::Instance();
    popups.ShowPopup(&PopupLibrary::PopUpJewelStore);
    ShootPopup<PopUpJewelStore>("jewel_store", "Buy", "Buy");
    CloseAllPopups();
    popups.ShowPopup(&PopupLibrary::PopUpStaterPack);
    ShootPopup<PopUpStaterPack>("starter_pack", "Buy");
    CloseAllPopups();
    popups.ShowPopup(&PopupLibrary::PopUpBlackFriday);
    ShootPopup<PopUpBlackFriday>("special_offer", "Buy");
    CloseAllPopups();
    for (const auto& [saved, name] :
         {std::pair{0, "piggy_empty"}, std::pair{120, "piggy_part_full"},
          std::pair{450, "piggy_full"}}) {
        bank.piggySavedCoin = saved;
        popups.ShowPopup(&PopupLibrary::PopUpPiggyBank);
        ShootPopup<PopUpPiggyBank>(name, "Info");
        CloseAllPopups();
    }
    popups.ShowPopup(&PopupLibrary::PopUpPiggyBank);
    ASSERT_TRUE(RunUntil([] { return PopupOf<PopUpPiggyBank>() != nullptr; }));
    RunSeconds(1);
    PopupOf<PopUpPiggyBank>()->ShowInfoPanel();
    RunSeconds(0.5f);
    Shoot("piggy_info", {"InfoPanel", "InfoClose"});
    CloseAllPopups();

    ASSERT_TRUE(IAPManager::IsReady());
    popups.ShowPopup(&PopupLibrary::PopUpJewelStore);
    ASSERT_TRUE(RunUntil([] { return PopupOf<PopUpJewelStore>() != nullptr; }));
    RunSeconds(1);
    PopupOf<PopUpJewelStore>()->OnPurchase("lkp_jewel_5000", 5000);  // Under the blocker.
    RunSeconds(0.5f);
    const rt::GameObject* confirmation = rt::World::Current().FindByName("StoreConfirmation");
    ASSERT_TRUE(confirmation);
    shots_.Shoot("store_confirmation",
                 {confirmation->FindChild("Panel"), confirmation->FindChild("Cancel"),
                  confirmation->FindChild("Buy")});
    Tap("Cancel");
}

// Coins of a win on their way up to the counter, which still shows the coins before it.
TEST_F(LobbyScreenshotsTest, TheCoinShowMidFlight) {
    LaunchToLobby();
    CloseAllPopups();
    DataManager::MyInfo().EarnCoin(420);
    ReenterLobby();
    RunSeconds(1.5f);
    const auto coins = rt::World::Current().FindAll<UICoinCollectEffect>();
    ASSERT_EQ(coins.size(), 4u);
    Shoot("coin_show_mid_flight", {"TopObjects"});
    // Each coin shows in its middle (its face, or the rim of one that flies over it), on its way:
    // below the counter still.
    const rt::sdl::Screenshot shot = shots_.Capture();
    const rt::Rect counter =
        rt::Layout::Of(*rt::World::Current().FindByName("CoinCollectEffectTarget"))
            .where.ScreenBounds();
    for (const UICoinCollectEffect* coin : coins) {
        const rt::GameObject* face = coin->iconCoin->FindChild("Face");
        ASSERT_NE(face, nullptr);
        const rt::Rect bounds = rt::Layout::Of(*face).where.ScreenBounds();
        const int x = static_cast<int>(bounds.x + bounds.width / 2);
        const int y = static_cast<int>(bounds.y + bounds.height / 2);
        ASSERT_TRUE(x >= 0 && y >= 0 && x < shot.width && y < shot.height) << x << "," << y;
        EXPECT_LT(y, counter.y) << "still on its way";
        const rt::art::Rgba seen = shot.At(x, y);
        const auto near = [&seen](const rt::GameObject& part) {
            const rt::art::Rgba wanted = rt::art::ToRgba(part.Get<rt::Image>()->color);
            for (int channel = 0; channel < 3; ++channel) {
                if (std::abs(seen[channel] - wanted[channel]) > 24) return false;
            }
            return true;
        };
        EXPECT_TRUE(near(*face) || near(*coin->iconCoin)) << x << "," << y;
    }
}

// The desktop's adverts: the banner under the lobby's buttons, and a rewarded advert.
TEST_F(LobbyScreenshotsTest, TheBannerAndAnAdvertInTheLobby) {
    GoogleMobileAdsManager::Install(nullptr);
    LaunchToTitle();
    StoreLevelsUpTo(40);
    DataManager::MyInfo().LevelJump(DataManager::LevelData().MaxLevel() + 1);
    Tap("Start");
    AwaitLobby();
    CloseAllPopups();
    RunSeconds(2);
    const rt::GameObject* banner = rt::World::Current().FindByName("BannerStrip");
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(rt::World::Current().FindByName("ExtraLevel")->activeInHierarchy());
    Shoot("lobby_banner", {"BannerStrip", "Start", "ExtraLevel", "TopObjects"});
    EXPECT_THAT(ButtonsUnder(*banner), ::testing::IsEmpty());

    Tap("Start");
    ASSERT_TRUE(RunUntil([] { return PopupOf<PopUpMaxLevelAlert>() != nullptr; }));
    Tap("Play");
    ASSERT_TRUE(RunUntil([] { return PopupOf<PopUpRandomLevelStart>() != nullptr; }));
    RunSeconds(1);
    Tap("+3 Moves");
    RunFrames(30);  // Real time: the advert stops the game.
    Shoot("lobby_advert", {"AdvertPanel", "Skip"});
    Tap("Skip");
    RunFrames(2);
    EXPECT_EQ(rt::World::Current().FindByName("AdvertOverlay"), nullptr);
    EXPECT_GT(rt::Clock::Current().timeScale, 0);
    // Unrewarded, and the level cannot start without a server.
    EXPECT_THAT(TakeErrors(), ::testing::Contains(::testing::HasSubstr("광고 보상 획득 실패.")));
}

}  // namespace
}  // namespace lark::test
