/*
 * Drives the rewarded, interstitial and banner adverts through one shared manager, first over a
 * scripted fake and then over the desktop's own adverts. A test starts them with InitAD, asks for
 * an advert, lets the fake or passing frames close it, and reads the result from the reward
 * callback, the load records and the log. The fake closes an advert at once unless told to hold
 * it, while the desktop adverts need frames to run. The order of set-up matters: a load's outcome
 * is scripted before InitAD, because InitAD starts the loads.
 */
#include "services/ads/GoogleMobileAdsManager.h"

#include <optional>

#include "runtime/core/World.h"
#include "runtime/time/Clock.h"
#include "runtime/ui/Button.h"
#include "tests/support/FakeAdverts.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

using Kind = FakeAdverts::Kind;
using Extras = std::vector<std::pair<std::string, std::string>>;

class GoogleMobileAdsManagerTest : public RuntimeTest {
protected:
    static GoogleMobileAdsManager& Ads() { return *GoogleMobileAdsManager::Instance(); }

    // The answer of one rewarded request, if it came.
    std::optional<bool> answer;
    // Clears the last answer first, so an old one cannot pass for a new one. Empty means the
    // callback has not run; false means it ran and nothing was earned.
    void Request() {
        answer.reset();
        Ads().RewardADRequest(Enum_AD_Type::move3_Popup, [this](bool earned) { answer = earned; });
    }

    FakeAdverts adverts{false};
};

TEST_F(GoogleMobileAdsManagerTest, TheRewardIsTheEarnedOneAndTheNextAdvertStartsUnearned) {
    Ads().InitAD(Enum_AgeGrade::Teen);
    // Keeps the shown advert open until CloseShown, so the test can look at the time between the
    // request and the answer.
    adverts.holdsShow = true;
    ASSERT_TRUE(Ads().IsReadyRewardAD());

    Request();
    EXPECT_FALSE(answer.has_value()) << "owed until the advert closes";
    adverts.CloseShown(false);
    EXPECT_EQ(answer, false);

    ASSERT_TRUE(Ads().IsReadyRewardAD()) << "a new one loaded at the close";
    Request();
    adverts.CloseShown(true);
    EXPECT_EQ(answer, true);
    // The close leaves neither the reward flag nor the callback behind, though this advert was
    // earned.
    EXPECT_FALSE(Ads().resultOfRV);
    EXPECT_FALSE(Ads().userResultCallback);

    // An advert whose opening is not told must not inherit the last reward.
    Ads().resultOfRV = true;
    Request();
    adverts.CloseShown(false);
    EXPECT_EQ(answer, false);

    // Each would also pass on an empty list; the answers above already show that adverts were
    // shown.
    EXPECT_THAT(adverts.rewardedShown, ::testing::Each(Enum_AD_Type::move3_Popup));
    for (const char* line :
         {"HandleRewardedAdLoaded event received", "HandleRewardedAdOpening event received",
          "HandleRewardedAdRewarded event received for 1 Reward",
          "HandleRewardedAdClosed event received"}) {
        EXPECT_TRUE(Logged(line)) << line;
    }
}

TEST_F(GoogleMobileAdsManagerTest, WithNoAdvertLoadedTheRequestAnswersFalseAtOnceAndLoadsAnother) {
    adverts.ready = false;
    Ads().InitAD(Enum_AgeGrade::MaturAudience);
    // Counted after InitAD, which loads adverts itself, so the difference below belongs to the
    // request alone.
    const int loads = adverts.LoadsOf(Kind::Rewarded);
    Request();
    EXPECT_EQ(answer, false);
    EXPECT_TRUE(adverts.rewardedShown.empty());
    EXPECT_EQ(adverts.LoadsOf(Kind::Rewarded), loads + 1);
    EXPECT_EQ(Ads().currentADType, Enum_AD_Type::move3_Popup);
}

TEST_F(GoogleMobileAdsManagerTest, EachMissOfIsReadyStartsAnotherLoadAndALoadedOneStartsNone) {
    adverts.ready = false;
    Ads().InitAD(Enum_AgeGrade::MaturAudience);
    const int loads = adverts.LoadsOf(Kind::Rewarded);
    // The count rises by one per call: after the third miss it stands at loads + 3, although none
    // of the earlier loads has finished.
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(Ads().IsReadyRewardAD());
        EXPECT_EQ(adverts.LoadsOf(Kind::Rewarded), loads + k);
    }
    adverts.ready = true;
    adverts.FinishLoads();
    EXPECT_TRUE(Ads().IsReadyRewardAD());
    EXPECT_EQ(adverts.LoadsOf(Kind::Rewarded), loads + 3);
}

TEST_F(GoogleMobileAdsManagerTest, AnAdvertThatFailsToShowAnswersFalseAndLoadsAnother) {
    Ads().InitAD(Enum_AgeGrade::MaturAudience);
    // Set after the start, and the advert is asserted ready below, so the failure comes from the
    // show and not from the load.
    adverts.showFails = true;
    ASSERT_TRUE(Ads().IsReadyRewardAD());
    const int loads = adverts.LoadsOf(Kind::Rewarded);
    Request();
    EXPECT_EQ(answer, false);
    EXPECT_EQ(adverts.LoadsOf(Kind::Rewarded), loads + 1);
    EXPECT_TRUE(Logged("HandleRewardedAdFailedToShow event received"));
}

TEST_F(GoogleMobileAdsManagerTest, AFailedLoadLeavesNoAdvertReadyAndIsSilent) {
    adverts.loadFails = true;
    Ads().InitAD(Enum_AgeGrade::MaturAudience);
    EXPECT_FALSE(Ads().IsReadyRewardAD());
    EXPECT_TRUE(Logged("HandleInterstitialFailedToLoad event received with message: No fill"));
    EXPECT_TRUE(Logged("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_FALSE(Logged("HandleRewardedAdLoaded"));
}

TEST_F(GoogleMobileAdsManagerTest, EachAgeGradeAsksForItsOwnAdverts) {
    struct Case {
        Enum_AgeGrade grade;
        Extras extras;
        bool child;
    };
    // The cast value 9 must get the same request as None. Neighbouring rows need different grades,
    // because a repeated grade would not ask the banner again and the count of three loads would
    // not hold.
    const Case cases[] = {
        {Enum_AgeGrade::MaturAudience, {{"max_ad_content_rating", "MA"}}, false},
        {Enum_AgeGrade::Teen, {{"max_ad_content_rating", "T"}}, false},
        {Enum_AgeGrade::Unter13, {}, true},
        {Enum_AgeGrade::None, {{"color_bg", "9B30FF"}}, false},
        {static_cast<Enum_AgeGrade>(9), {{"color_bg", "9B30FF"}}, false},
    };
    for (const Case& c : cases) {
        const AdRequest expected{c.extras, c.child};
        EXPECT_EQ(GoogleMobileAdsManager::CreateAdRequest(c.grade), expected)
            << static_cast<int>(c.grade);
        // Forgets the loads of the row before, so the three counted below come from this InitAD.
        adverts.loads.clear();
        Ads().InitAD(c.grade);
        // The banner is asked again for each new grade, and every load carries the grade.
        ASSERT_EQ(adverts.loads.size(), 3u) << static_cast<int>(c.grade);
        for (const FakeAdverts::Load& load : adverts.loads) {
            EXPECT_EQ(load.request, expected) << static_cast<int>(load.kind);
        }
    }
    // Five grades were started, yet one banner was made: a new grade sends a new request through
    // the same banner.
    EXPECT_EQ(adverts.banners, 1);
}

TEST_F(GoogleMobileAdsManagerTest, OneBannerForTheProcessAskedAgainOnlyForAnotherGrade) {
    for (int start = 0; start < 3; ++start) Ads().InitAD(Enum_AgeGrade::Unter13);
    EXPECT_EQ(adverts.banners, 1);
    ASSERT_EQ(adverts.LoadsOf(Kind::Banner), 1);
    // Index 2 is the last of the three loads that the first InitAD makes.
    EXPECT_TRUE(adverts.loads.at(2).request.tagForChildDirectedTreatment);
    // The start-up itself is repeated with each InitAD, unlike the banner.
    EXPECT_EQ(adverts.initialized, 3);
    EXPECT_TRUE(adverts.pausesGame);
    EXPECT_TRUE(Logged("banner를 요청합니다. "));
}

TEST_F(GoogleMobileAdsManagerTest, AShownInterstitialIsLoggedOnceAndAMissingOneOnlyLoads) {
    int views = 0;
    Ads().interstitialViewLog = [&views] { ++views; };
    Ads().InitAD(Enum_AgeGrade::MaturAudience);
    const int loads = adverts.LoadsOf(Kind::Interstitial);

    Ads().ShowInterstitial();
    EXPECT_EQ(adverts.interstitials, 1);
    EXPECT_EQ(views, 1);
    EXPECT_EQ(adverts.LoadsOf(Kind::Interstitial), loads + 1) << "a new one at the close";
    EXPECT_TRUE(Logged("HandleInterstitialClosed event received"));

    adverts.ready = false;
    Ads().ShowInterstitial();
    EXPECT_EQ(adverts.interstitials, 1);
    EXPECT_EQ(views, 1);
    // One load came from the close of the shown advert and one from the request that found none.
    // That second request shows nothing and does not call the view hook.
    EXPECT_EQ(adverts.LoadsOf(Kind::Interstitial), loads + 2);
}

// The desktop's stand-in, as a player meets it.
class DesktopAdvertsTest : public GoogleMobileAdsManagerTest {
protected:
    // The base class is built first, so this call has the last word and the desktop's adverts take
    // the place of the fake.
    DesktopAdvertsTest() { GoogleMobileAdsManager::Install(nullptr); }

    // Looks the button up anew at each call, since it goes away with its advert. Null means that
    // no Skip button is on screen.
    static rt::Button* Skip() {
        rt::GameObject* skip = rt::World::Current().FindByName("Skip");
        return skip ? skip->Get<rt::Button>() : nullptr;
    }
    // Counts 60 frames to the second, so 1.1 seconds is 66 frames. Adding a half rounds to the
    // nearest frame, so a product just under a whole number does not lose one. Frames go on even
    // while timeScale is 0.
    void RunRealSeconds(float seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }
};

TEST_F(DesktopAdvertsTest, AdvertsLoadInASecondAndTheRewardedOneStopsTheGameForThreeSeconds) {
    // A value other than the usual 1, so the last check can tell a restored scale from one merely
    // set to 1.
    rt::Clock::Current().timeScale = 1.3f;
    Ads().InitAD(Enum_AgeGrade::MaturAudience);
    // Asks the advert itself, because a miss of IsReadyRewardAD would start another load.
    EXPECT_FALSE(Ads().rewardedAd()->IsLoaded());
    EXPECT_EQ(rt::World::Current().FindByName("BannerStrip"), nullptr);
    RunRealSeconds(1.1f);
    ASSERT_TRUE(Ads().IsReadyRewardAD());
    EXPECT_NE(rt::World::Current().FindByName("BannerStrip"), nullptr);

    Request();
    RunFrames(2);
    ASSERT_NE(Skip(), nullptr);
    EXPECT_EQ(rt::Clock::Current().timeScale, 0);
    const double gameTime = rt::Clock::Current().time();
    // With the 2 frames above this makes 170 frames, about 2.83 seconds, just short of the three.
    // The 18 frames further down bring it to 188, about 3.13 seconds, and past the end.
    RunRealSeconds(2.8f);
    EXPECT_FALSE(answer.has_value());
    // Exact equality is right for these doubles: at a scale of 0 nothing at all is added to the
    // game time.
    EXPECT_EQ(rt::Clock::Current().time(), gameTime) << "the game stands still";
    RunRealSeconds(0.3f);
    EXPECT_EQ(answer, true);
    EXPECT_EQ(Skip(), nullptr);
    EXPECT_EQ(rt::Clock::Current().timeScale, 1.3f);
}

TEST_F(DesktopAdvertsTest, ASkippedAdvertEarnsNothing) {
    Ads().InitAD(Enum_AgeGrade::MaturAudience);
    RunRealSeconds(1.1f);
    ASSERT_TRUE(Ads().IsReadyRewardAD());
    Request();
    RunFrames(2);
    ASSERT_NE(Skip(), nullptr);
    Skip()->Click();
    RunFrames(2);
    EXPECT_EQ(answer, false);
    EXPECT_EQ(rt::Clock::Current().timeScale, 1);
    EXPECT_FALSE(Ads().IsReadyRewardAD()) << "the next one is loading";
}

TEST_F(DesktopAdvertsTest, AnInterstitialCoversTheScreenForTwoSeconds) {
    Ads().InitAD(Enum_AgeGrade::MaturAudience);
    RunRealSeconds(1.1f);
    Ads().ShowInterstitial();
    RunFrames(2);
    EXPECT_NE(rt::World::Current().FindByName("AdvertOverlay"), nullptr);
    EXPECT_EQ(Skip(), nullptr);
    // Together with the 2 frames above this is 128 frames, about 2.13 seconds, so the two seconds
    // are over.
    RunRealSeconds(2.1f);
    EXPECT_EQ(rt::World::Current().FindByName("AdvertOverlay"), nullptr);
    EXPECT_TRUE(Logged("HandleInterstitialClosed event received"));
}

}  // namespace
}  // namespace lark::test
