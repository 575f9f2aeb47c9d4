/*
 * Keeps a rewarded advert, an interstitial and a banner for the game, and draws stand-alone
 * desktop adverts when no other provider is installed. InitAD stores the age grade and requests
 * all three. A shown rewarded advert moves to its own slot, and its handlers carry the result to
 * the caller's callback when it closes or fails to show; a closed rewarded advert or interstitial
 * is followed by a newly loading one. Replaced adverts wait in retired_ until the next Update.
 * DesktopAd plays its part with routines that wait, draw and call the same handlers.
 */
#include "services/ads/GoogleMobileAdsManager.h"

#include "runtime/core/Format.h"
#include "runtime/core/Static.h"
#include "runtime/time/Clock.h"
#include "runtime/time/Routine.h"
#include "runtime/ui/Build.h"

namespace lark {
namespace {

// Like the device, the provider outlives a runtime.
AdvertProvider*& Installed() {
    static AdvertProvider* installed = nullptr;
    return installed;
}

}  // namespace

// Returns the provider installed before, so that a caller can put it back. The pointer is not
// owned, and null brings the desktop's adverts back.
AdvertProvider* GoogleMobileAdsManager::Install(AdvertProvider* provider) {
    return std::exchange(Installed(), provider);
}

AdvertProvider& GoogleMobileAdsManager::Provider() {
    static DesktopAdverts& desktop = rt::Static<DesktopAdverts>();
    // Looked up on every call, so a newly installed provider serves the adverts made from then on;
    // those already made stay with the old one.
    return Installed() ? *Installed() : desktop;
}

// Each grade puts one mark on the request: Unter13 sets the child-directed flag, the others add
// one extra.
AdRequest GoogleMobileAdsManager::CreateAdRequest(Enum_AgeGrade grade) {
    AdRequest request;
    switch (grade) {
        case Enum_AgeGrade::MaturAudience:
            request.extras.emplace_back("max_ad_content_rating", "MA");
            break;
        case Enum_AgeGrade::Teen:
            request.extras.emplace_back("max_ad_content_rating", "T");
            break;
        case Enum_AgeGrade::Unter13:
            request.tagForChildDirectedTreatment = true;
            break;
        default:
            request.extras.emplace_back("color_bg", "9B30FF");
            break;
    }
    return request;
}

void GoogleMobileAdsManager::InitAD(Enum_AgeGrade ageGrade) {
    // Stored first, because the calls below build their requests from it.
    currentAgeGrade = ageGrade;
    AdvertProvider& provider = Provider();
    // Set before any advert is made, since the desktop provider copies its pause flag into each
    // one at creation.
    provider.SetPauseOnAdverts(true);
    provider.Initialize(kAppId);
    CreateAndLoadRewardedAd();
    CreateInterstitial();
    if (!banner_) return MakeBanner();
    // A banner asked for another grade must not stay: the same view asks again.
    if (bannerGrade_ != ageGrade) {
        bannerGrade_ = ageGrade;
        banner_->LoadAd(CreateAdRequest(ageGrade));
    }
}

void GoogleMobileAdsManager::Update() {
    retired_.clear();
}

// Adverts are often replaced from inside their own handlers. Destroying one there would free the
// object whose code is still running, so it is held until the next Update.
void GoogleMobileAdsManager::Retire(std::unique_ptr<AdvertAd> ad) {
    if (ad) retired_.push_back(std::move(ad));
}

// A false answer has a side effect: it starts a new load, and an advert still loading is retired.
bool GoogleMobileAdsManager::IsReadyRewardAD() {
    if (rewardedAd_ && rewardedAd_->IsLoaded()) return true;
    CreateAndLoadRewardedAd();
    return false;
}

// Without a loaded advert the callback gets false before this returns. Otherwise it is kept until
// the advert closes or fails to show.
void GoogleMobileAdsManager::RewardADRequest(Enum_AD_Type type,
                                             std::function<void(bool)> callback) {
    currentADType = type;
    if (!rewardedAd_ || !rewardedAd_->IsLoaded()) {
        CreateAndLoadRewardedAd();
        if (callback) callback(false);
        return;
    }
    userResultCallback = std::move(callback);
    // Kept until it closes: its close owes the callback.
    Retire(std::move(shownRewardedAd_));
    // Moved out of rewardedAd_, so that a load asked for during the show replaces only the waiting
    // advert.
    shownRewardedAd_ = std::move(rewardedAd_);
    shownRewardedAd_->Show();
}

void GoogleMobileAdsManager::CreateAndLoadRewardedAd() {
    // The handlers may outlive the manager, so each one that needs it tests this reference first.
    const rt::Ref<GoogleMobileAdsManager> self = this;
    RewardedAdHandlers handlers;
    handlers.onAdLoaded = [] { rt::Log("HandleRewardedAdLoaded event received"); };
    handlers.onAdFailedToLoad = [](const std::string&) {};
    // The result is settled in three steps: opening sets it to false, the reward sets it to true,
    // and the close reads it. A provider must therefore report the reward before the close.
    handlers.onAdOpening = [self] {
        rt::Log("HandleRewardedAdOpening event received");
        if (self) self->resultOfRV = false;
    };
    handlers.onAdFailedToShow = [self](const std::string&) {
        if (self) self->HandleRewardedAdFailedToShow();
    };
    handlers.onUserEarnedReward = [self](const AdReward& reward) {
        rt::Log("HandleRewardedAdRewarded event received for {0} {1}", reward.amount, reward.type);
        if (self) self->resultOfRV = true;
    };
    handlers.onAdClosed = [self] {
        if (self) self->HandleRewardedAdClosed();
    };
    // The one replaced may still be loading; its events only log.
    Retire(std::move(rewardedAd_));
    rewardedAd_ = Provider().CreateRewardedAd(kRewardedUnitId, std::move(handlers));
    rewardedAd_->LoadAd(CreateAdRequest(currentAgeGrade));
}

void GoogleMobileAdsManager::HandleRewardedAdClosed() {
    rt::Log("HandleRewardedAdClosed event received");
    Retire(std::move(shownRewardedAd_));
    CreateAndLoadRewardedAd();
    if (!userResultCallback) return;
    // Taken out before the call, so that a callback that asks for another advert can store a new
    // one without it being cleared afterwards.
    const auto callback = std::exchange(userResultCallback, nullptr);
    const bool earned = std::exchange(resultOfRV, false);
    callback(earned);
}

// Takes the same path as a close, but answers false whatever resultOfRV holds.
void GoogleMobileAdsManager::HandleRewardedAdFailedToShow() {
    Retire(std::move(shownRewardedAd_));
    CreateAndLoadRewardedAd();
    rt::Log("HandleRewardedAdFailedToShow event received");
    if (!userResultCallback) return;
    const auto callback = std::exchange(userResultCallback, nullptr);
    callback(false);
}

void GoogleMobileAdsManager::CreateInterstitial() {
    const rt::Ref<GoogleMobileAdsManager> self = this;
    AdViewHandlers handlers;
    handlers.onAdLoaded = [] { rt::Log("HandleInterstitialLoaded event received"); };
    handlers.onAdFailedToLoad = [](const std::string& message) {
        rt::Log("HandleInterstitialFailedToLoad event received with message: {0}", message);
    };
    handlers.onAdOpened = [] { rt::Log("HandleInterstitialOpened event received"); };
    handlers.onAdClosed = [self] {
        // This retires the very advert that is closing; it stays alive until the next Update.
        if (self) self->CreateInterstitial();
        rt::Log("HandleInterstitialClosed event received");
    };
    handlers.onAdLeavingApplication = [] {
        rt::Log("HandleInterstitialLeftApplication event received");
    };
    Retire(std::move(interstitial_));
    interstitial_ = Provider().CreateInterstitial(kInterstitialUnitId, std::move(handlers));
    interstitial_->LoadAd(CreateAdRequest(currentAgeGrade));
}

void GoogleMobileAdsManager::ShowInterstitial() {
    // Nothing is shown or logged as viewed in this case; the new request only helps a later call.
    if (!interstitial_ || !interstitial_->IsLoaded()) return CreateInterstitial();
    interstitial_->Show();
    if (interstitialViewLog) interstitialViewLog();
}

void GoogleMobileAdsManager::MakeBanner() {
    AdViewHandlers handlers;
    handlers.onAdLoaded = [] { rt::Log("HandleAdLoaded event received"); };
    handlers.onAdFailedToLoad = [](const std::string& message) {
        rt::Log("HandleFailedToReceiveAd event received with message: {0}", message);
    };
    handlers.onAdOpened = [] { rt::Log("HandleAdOpened event received"); };
    handlers.onAdClosed = [] { rt::Log("HandleAdClosed event received"); };
    handlers.onAdLeavingApplication = [] { rt::Log("HandleAdLeavingApplication event received"); };
    banner_ = Provider().CreateBanner(kBannerUnitId, std::move(handlers));
    // Remembered so that a later InitAD reloads the banner only when the grade differs.
    bannerGrade_ = currentAgeGrade;
    banner_->LoadAd(CreateAdRequest(currentAgeGrade));
    rt::Log("banner를 요청합니다. ");
}

// The desktop's adverts.

namespace {

namespace ui = rt::ui;

constexpr int kBannerOrder = 500;    // Above the popups.
constexpr int kOverlayOrder = 1100;  // Above everything, the loading blocker too.

enum class DesktopKind { Rewarded, Interstitial, Banner };

// Counts real time, because a showing advert may set the time scale to 0, which would hold up a
// wait in game time.
rt::Routine WaitRealSeconds(float seconds) {
    const double until = rt::Clock::Current().realTimeSinceStartup() + seconds;
    co_await rt::WaitUntil([until] {
        return rt::Clock::Current().realTimeSinceStartup() + rt::kTimeTolerance >= until;
    });
}

// One class plays all three kinds: kind_ picks the handler set in use, and the other is left
// empty. Loading and showing run as routines owned by this object, so they end with it.
class DesktopAd final : public AdvertAd, public rt::Object {
public:
    DesktopAd(DesktopKind kind, bool pause, RewardedAdHandlers rewarded, AdViewHandlers view)
        : kind_(kind), pause_(pause), rewarded_(std::move(rewarded)), view_(std::move(view)) {}

    // An advert destroyed in the middle of its show takes its overlay away and gives the time
    // scale back, but reports no close.
    ~DesktopAd() override {
        EndLife();  // Its routines end here, and they may have stopped the game.
        EndShow();
        if (strip_) strip_->Destroy();
    }

    void LoadAd(const AdRequest&) override {
        loaded_ = false;
        // A repeated request starts the wait over, so that the earlier one does not report a load
        // as well.
        load_.Cancel();
        load_ = rt::StartRoutine(this, CoLoad());
    }

    bool IsLoaded() const override { return loaded_; }

    void Show() override {
        // A banner needs no call to show: its strip appears as soon as it has loaded.
        if (kind_ == DesktopKind::Banner) return;
        if (!loaded_) {
            // Only a rewarded advert reports the failure, and on the next frame, never inside
            // Show.
            if (kind_ == DesktopKind::Rewarded) {
                rt::OnNextFrame(this, [handler = rewarded_.onAdFailedToShow] {
                    if (handler) handler("No advert is loaded");
                });
            }
            return;
        }
        // One load serves one show; another Show fails until LoadAd has finished again.
        loaded_ = false;
        rt::StartRoutine(this, CoShow());
    }

private:
    rt::Routine CoLoad() {
        co_await WaitRealSeconds(DesktopAdverts::kLoadSeconds);
        // Set before the handler runs, so that the handler already finds the advert loaded.
        loaded_ = true;
        if (kind_ == DesktopKind::Banner) ShowStrip();
        const auto handler =
            kind_ == DesktopKind::Rewarded ? rewarded_.onAdLoaded : view_.onAdLoaded;
        if (handler) handler();
    }

    rt::Routine CoShow() {
        // Lets Show return before the overlay appears and the opening is reported.
        co_await rt::WaitFrame();
        const bool rewarded = kind_ == DesktopKind::Rewarded;
        BeginShow(rewarded);
        const auto opened = rewarded ? rewarded_.onAdOpening : view_.onAdOpened;
        if (opened) opened();
        skipped_ = false;
        const double until =
            rt::Clock::Current().realTimeSinceStartup() +
            (rewarded ? DesktopAdverts::kRewardedSeconds : DesktopAdverts::kInterstitialSeconds);
        co_await rt::WaitUntil([this, until] {
            return skipped_ ||
                   rt::Clock::Current().realTimeSinceStartup() + rt::kTimeTolerance >= until;
        });
        // Ends the pause before the handlers run, so that the game's callback finds the time scale
        // restored.
        EndShow();
        // Copies: the manager may let this advert go in the close.
        const auto earned = rewarded && !skipped_ ? rewarded_.onUserEarnedReward : nullptr;
        const auto closed = rewarded ? rewarded_.onAdClosed : view_.onAdClosed;
        // After a skip this is empty, so only the close is reported and the manager answers false.
        if (earned) earned({"Reward", 1});
        if (closed) closed();
    }

    void BeginShow(bool rewarded) {
        rt::Canvas& canvas = ui::AddCanvas("AdvertOverlay", kOverlayOrder);
        rt::GameObject& root = canvas.gameObject();
        root.KeepAlive();  // A scene that loads meanwhile does not end the advert.
        ui::AddPanel(root, "Curtain", {.size = {4000, 4000}}, {0.05f, 0.05f, 0.08f, 0.94f}, 0);
        ui::AddPanel(root, "AdvertPanel", {{0, 40}, {860, 700}}, {0.22f, 0.24f, 0.42f, 1});
        ui::AddText(root, "Title", {{0, 220}, {800, 120}}, "Advert", 90);
        ui::AddText(root, "Note", {{0, 60}, {800, 80}},
                    rewarded ? "Watch to the end for the reward" : "An advert plays here", 44);
        root.Add<rt::TapArea>();  // Nothing behind it can be touched.
        if (rewarded) {
            // The button only sets the flag; the wait in CoShow sees it and ends the show.
            ui::AddButton(root, "Skip", {{0, -160}, {320, 130}}, "Skip", {0.55f, 0.3f, 0.35f})
                .onClick.Add({&root, [this] { skipped_ = true; }});
        }
        overlay_ = &root;
        if (pause_) {
            rt::Clock& clock = rt::Clock::Current();
            pausedScale_ = clock.timeScale;
            clock.timeScale = 0;
            paused_ = true;
        }
    }

    // Runs at the end of a show and again in the destructor; clearing paused_ makes the second run
    // leave the clock alone. With a saved scale of 1, a clock still at 0 goes back to 1, while one
    // set to 0.5 in the meantime keeps 0.5.
    void EndShow() {
        if (overlay_) overlay_->Destroy();
        overlay_ = nullptr;
        if (!std::exchange(paused_, false)) return;
        // Unless a scene that started meanwhile has set its own.
        rt::Clock& clock = rt::Clock::Current();
        if (clock.timeScale == 0) clock.timeScale = pausedScale_;
    }

    void ShowStrip() {
        // A banner that loads again replaces its strip instead of stacking a second one.
        if (strip_) strip_->Destroy();
        rt::Canvas& canvas = ui::AddCanvas("AdvertBanner", kBannerOrder);
        rt::GameObject& root = canvas.gameObject();
        // The strip stays up across scene loads, so it lasts until the advert is destroyed or
        // loads again.
        root.KeepAlive();
        rt::GameObject& strip =
            ui::AddPanel(
                root, "BannerStrip",
                {{0, BannerAD::kHeight / 2}, {BannerAD::kWidth, BannerAD::kHeight}, ui::kBottom},
                {0.93f, 0.93f, 0.86f, 1}, 8)
                .gameObject();
        ui::AddText(strip, "BannerText", {.size = {BannerAD::kWidth, BannerAD::kHeight}}, "Advert",
                    44)
            .color = {0.2f, 0.2f, 0.25f, 1};
        // Holds the canvas object rather than the panel, so that destroying it takes the whole
        // banner away.
        strip_ = &root;
    }

    DesktopKind kind_;
    // Fixed at creation; a later change of the provider's flag does not reach this advert.
    bool pause_;
    RewardedAdHandlers rewarded_;
    AdViewHandlers view_;
    bool loaded_ = false;
    bool skipped_ = false;
    bool paused_ = false;
    // Means something only while paused_ is true.
    float pausedScale_ = 1;
    rt::TaskHandle load_;
    rt::Ref<rt::GameObject> overlay_;
    rt::Ref<rt::GameObject> strip_;
};

}  // namespace

void DesktopAdverts::Initialize(const std::string&) {}

std::unique_ptr<AdvertAd> DesktopAdverts::CreateRewardedAd(const std::string&,
                                                           RewardedAdHandlers handlers) {
    return std::make_unique<DesktopAd>(DesktopKind::Rewarded, pause_, std::move(handlers),
                                       AdViewHandlers{});
}

std::unique_ptr<AdvertAd> DesktopAdverts::CreateInterstitial(const std::string&,
                                                             AdViewHandlers handlers) {
    return std::make_unique<DesktopAd>(DesktopKind::Interstitial, pause_, RewardedAdHandlers{},
                                       std::move(handlers));
}

std::unique_ptr<AdvertAd> DesktopAdverts::CreateBanner(const std::string&,
                                                       AdViewHandlers handlers) {
    return std::make_unique<DesktopAd>(DesktopKind::Banner, pause_, RewardedAdHandlers{},
                                       std::move(handlers));
}

}  // namespace lark
