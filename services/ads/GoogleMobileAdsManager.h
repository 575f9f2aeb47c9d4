#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/Singleton.h"
#include "services/age/GoogleFamilyPolicyManager.h"

namespace lark {

// The placement that asks for a rewarded advert.
enum class Enum_AD_Type {
    Life_Popup = 0,
    Booster_Slide = 1,
    Item_Popup = 2,
    move3_Popup = 3,
    x2_Coin = 4,
    etc = 5
};

// What an advert load asks of the network: extras in the order given, and whether the advert is
// for a child.
struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;
    bool tagForChildDirectedTreatment = false;

    bool operator==(const AdRequest&) const = default;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// What an advertising SDK tells of one advert, always on the frame loop, never from inside the
// call that asked.
struct RewardedAdHandlers {
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpening;
    std::function<void(const std::string& message)> onAdFailedToShow;
    std::function<void(const AdReward&)> onUserEarnedReward;
    std::function<void()> onAdClosed;
};

// The interstitial's and the banner's.
struct AdViewHandlers {
    std::function<void()> onAdLoaded;
    std::function<void(const std::string& message)> onAdFailedToLoad;
    std::function<void()> onAdOpened;
    std::function<void()> onAdClosed;
    std::function<void()> onAdLeavingApplication;
};

// One advert of the SDK. Destroying it silences its handlers.
class AdvertAd {
public:
    virtual ~AdvertAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows a loaded advert; the banner shows once loaded and does nothing here.
    virtual void Show() = 0;
};

// The advertising SDK of a port; the desktop has DesktopAdverts, the tests FakeAdverts.
class AdvertProvider {
public:
    virtual ~AdvertProvider() = default;
    virtual void Initialize(const std::string& appId) = 0;
    // Whether the game stands still while an advert covers it.
    virtual void SetPauseOnAdverts(bool pause) = 0;
    virtual std::unique_ptr<AdvertAd> CreateRewardedAd(const std::string& unitId,
                                                       RewardedAdHandlers handlers) = 0;
    virtual std::unique_ptr<AdvertAd> CreateInterstitial(const std::string& unitId,
                                                         AdViewHandlers handlers) = 0;
    // A banner of the standard size at the bottom of the screen.
    virtual std::unique_ptr<AdvertAd> CreateBanner(const std::string& unitId,
                                                   AdViewHandlers handlers) = 0;
};

// The bottom banner: at most one for the process, made by the first InitAD.
struct BannerAD {
    // Canvas units at the bottom of the screen that the banner may cover: the level's and the
    // lobby's buttons stay above them.
    static constexpr float kHeight = 100;
    static constexpr float kWidth = 640;
};

// The game's adverts: one rewarded advert and one interstitial kept loaded, and the banner.
class GoogleMobileAdsManager final : public Singleton<GoogleMobileAdsManager> {
public:
    // Deployment data.
    static constexpr const char* kAppId = "larkspire-ads-app";
    static constexpr const char* kRewardedUnitId = "larkspire-rewarded";
    static constexpr const char* kInterstitialUnitId = "larkspire-interstitial";
    static constexpr const char* kBannerUnitId = "larkspire-banner";

    // Returns the provider installed before. Null goes back to the desktop's.
    static AdvertProvider* Install(AdvertProvider* provider);

    // Starts advertising once the age gate has answered. Again after a restart: new rewarded and
    // interstitial adverts, but the one banner, asked again only for another grade.
    void InitAD(Enum_AgeGrade ageGrade);

    // False starts a new load.
    bool IsReadyRewardAD();
    // `callback` hears once whether the reward was earned; with no advert loaded, false at once.
    void RewardADRequest(Enum_AD_Type type, std::function<void(bool)> callback);
    // Shows a loaded interstitial and logs its view; else only loads a new one.
    void ShowInterstitial();

    // The request for adverts to a player of that grade.
    static AdRequest CreateAdRequest(Enum_AgeGrade grade);

    // Sends the server's log of a shown interstitial; the login scene sets it.
    std::function<void()> interstitialViewLog;

    Enum_AgeGrade currentAgeGrade = Enum_AgeGrade::None;
    Enum_AD_Type currentADType = Enum_AD_Type::etc;
    bool resultOfRV = false;
    std::function<void(bool)> userResultCallback;

    // The current adverts, for a look.
    const AdvertAd* rewardedAd() const { return rewardedAd_.get(); }
    const AdvertAd* interstitial() const { return interstitial_.get(); }
    const AdvertAd* banner() const { return banner_.get(); }

private:
    static AdvertProvider& Provider();

    void CreateAndLoadRewardedAd();
    void CreateInterstitial();
    void MakeBanner();
    void HandleRewardedAdClosed();
    void HandleRewardedAdFailedToShow();
    // Keeps an advert that was let go until the next frame: its handler may be running.
    void Retire(std::unique_ptr<AdvertAd> ad);
    void Update() override;

    std::unique_ptr<AdvertAd> rewardedAd_;
    // The rewarded advert on screen, which owes the callback its close.
    std::unique_ptr<AdvertAd> shownRewardedAd_;
    std::unique_ptr<AdvertAd> interstitial_;
    std::unique_ptr<AdvertAd> banner_;
    Enum_AgeGrade bannerGrade_ = Enum_AgeGrade::None;
    std::vector<std::unique_ptr<AdvertAd>> retired_;
};

// Stand-in for an advertising SDK. Loads take a second. A rewarded advert stops the game for 3 s
// of real time and then rewards, unless skipped; an interstitial covers the screen for 2 s; the
// banner is a strip at the bottom of the screen.
class DesktopAdverts final : public AdvertProvider {
public:
    static constexpr float kLoadSeconds = 1;
    static constexpr float kRewardedSeconds = 3;
    static constexpr float kInterstitialSeconds = 2;

    void Initialize(const std::string& appId) override;
    void SetPauseOnAdverts(bool pause) override { pause_ = pause; }
    std::unique_ptr<AdvertAd> CreateRewardedAd(const std::string& unitId,
                                               RewardedAdHandlers handlers) override;
    std::unique_ptr<AdvertAd> CreateInterstitial(const std::string& unitId,
                                                 AdViewHandlers handlers) override;
    std::unique_ptr<AdvertAd> CreateBanner(const std::string& unitId,
                                           AdViewHandlers handlers) override;

    bool pausesGame() const { return pause_; }

private:
    bool pause_ = false;
};

}  // namespace lark
