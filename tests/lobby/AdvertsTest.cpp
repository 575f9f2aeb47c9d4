/*
 * Checks the adverts' calls against a fake advert service and the game server's double. Showing an
 * interstitial must lead to one /ad/view request, which the tests read back from the double's
 * applied requests. The title must make its banner once, even when the game is restarted. The
 * network has to be idle before requests are counted, since they arrive some time after the call
 * that sends them.
 */
#include <optional>

#include "framework/scene/SceneController.h"
#include "lobby/start/LoginScene.h"
#include "net/NetworkClient.h"
#include "net/NetworkDefines.h"
#include "runtime/core/World.h"
#include "services/ads/GoogleMobileAdsManager.h"
#include "tests/lobby/LobbyTest.h"
#include "tests/support/GameServerDouble.h"

namespace lark::test {
namespace {

using Kind = FakeAdverts::Kind;

// The adverts as the game starts them from its title, against the game server's double.
class AdvertsTest : public LobbyTest {
protected:
    AdvertsTest() {
        // What the lobby asks for besides the double's own paths: nothing new.
        server.ServeTheLobby();
    }
    ~AdvertsTest() override {
        Restart();  // Closes the client's connections, for which the server would wait.
        // The address is static and would outlast this test and its server.
        NetworkDefines::NET_SERVER_ADDR.clear();
    }

    static GoogleMobileAdsManager& Ads() { return *GoogleMobileAdsManager::Instance(); }

    // The ad-view logs the server has applied, by their kind.
    std::vector<std::string> AdViews() const {
        std::vector<std::string> views;
        for (const GameServerDouble::Applied& applied : server.device(device.uniqueId).applied) {
            if (applied.path == "/ad/view") views.push_back(applied.body);
        }
        return views;
    }
    bool NetworkIdle() {
        return Await([] { return NetworkClient::Instance()->networkCore().IsIdle(); });
    }

    GameServerDouble server;
};

TEST_F(AdvertsTest, AShownInterstitialSendsOneViewLogAndAMissingOneNone) {
    LaunchToLobby();
    ASSERT_TRUE(NetworkIdle());
    // Taken once the launch's own requests are through, so that a late one is not counted as the
    // interstitial's.
    const std::size_t before = AdViews().size();

    Ads().ShowInterstitial();
    EXPECT_EQ(adverts.interstitials, 1);
    ASSERT_TRUE(Await([&] { return AdViews().size() == before + 1; }));
    EXPECT_THAT(AdViews().back(), ::testing::HasSubstr(R"("aid":4)"));

    // With no advert ready, two calls must change neither count. The network is awaited again, as
    // a log sent by mistake would show up late.
    adverts.ready = false;
    Ads().ShowInterstitial();
    Ads().ShowInterstitial();
    ASSERT_TRUE(NetworkIdle());
    EXPECT_EQ(adverts.interstitials, 1);
    EXPECT_EQ(AdViews().size(), before + 1);
}

TEST_F(AdvertsTest, TheTitleMakesOneGradedBannerForTheProcessAcrossARestart) {
    LaunchToLobby();
    EXPECT_EQ(adverts.banners, 1);
    EXPECT_EQ(adverts.initialized, 1);
    const AdRequest mature = GoogleMobileAdsManager::CreateAdRequest(Enum_AgeGrade::MaturAudience);
    ASSERT_EQ(adverts.LoadsOf(Kind::Banner), 1);
    // The request must match for each load so far, the rewarded and interstitial ones included.
    for (const FakeAdverts::Load& load : adverts.loads) {
        EXPECT_EQ(load.request, mature) << static_cast<int>(load.kind);
    }
    // Rewarded adverts load again after the restart and the banner does not, so this count is kept
    // for comparison.
    const int rewardedLoads = adverts.LoadsOf(Kind::Rewarded);

    SceneController::ResetAndRestartGame();
    ASSERT_TRUE(Reaches("_1_Login"));
    ASSERT_TRUE(Await([] {
        const auto* title = rt::World::Current().Find<LoginScene>();
        return title && title->startButton && title->startButton->activeInHierarchy();
    }));
    Tap("Start");
    AwaitLobby();
    EXPECT_EQ(adverts.initialized, 2) << "the title started the adverts again";
    EXPECT_EQ(adverts.LoadsOf(Kind::Rewarded), rewardedLoads + 1);
    EXPECT_EQ(adverts.banners, 1);
    EXPECT_EQ(adverts.LoadsOf(Kind::Banner), 1);
}

}  // namespace
}  // namespace lark::test
