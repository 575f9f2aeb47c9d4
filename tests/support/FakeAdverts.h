#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/ads/GoogleMobileAdsManager.h"

namespace lark::test {

// The game's adverts for as long as it exists. By default every load succeeds at once and every
// rewarded advert rewards and closes at once, each event on the call that asked. Switches and
// commands make adverts slow, failing or unrewarded. Unless told otherwise it starts the adverts
// as the title does, for tests that play without the title.
class FakeAdverts final : public AdvertProvider {
public:
    enum class Kind { Rewarded, Interstitial, Banner };
    struct Load {
        Kind kind;
        AdRequest request;
    };

    explicit FakeAdverts(bool startAdverts = true)
        : previous_(GoogleMobileAdsManager::Install(this)) {
        if (startAdverts) StartAdverts();
    }
    ~FakeAdverts() override { GoogleMobileAdsManager::Install(previous_); }
    FakeAdverts(const FakeAdverts&) = delete;
    FakeAdverts& operator=(const FakeAdverts&) = delete;

    // False: loads wait for FinishLoads or FailLoads, and a loaded advert reads as not loaded.
    bool ready = true;
    // Loads fail at once with kLoadFailure.
    bool loadFails = false;
    // A shown rewarded advert fails to show.
    bool showFails = false;
    // A shown rewarded advert earns its reward before it closes.
    bool rewards = true;
    // A shown advert stays on screen until CloseShown.
    bool holdsShow = false;

    static constexpr const char* kLoadFailure = "No fill";

    // Every load asked, in order.
    std::vector<Load> loads;
    // The placement of each rewarded advert shown.
    std::vector<Enum_AD_Type> rewardedShown;
    int interstitials = 0;
    int banners = 0;
    int initialized = 0;
    bool pausesGame = false;

    // As the title does; again in the new runtime of a restart.
    static void StartAdverts() {
        GoogleMobileAdsManager::Instance()->InitAD(Enum_AgeGrade::MaturAudience);
    }

    int LoadsOf(Kind kind) const {
        int count = 0;
        for (const Load& load : loads) count += load.kind == kind ? 1 : 0;
        return count;
    }
    // Answers the loads that wait.
    void FinishLoads() {
        for (Ad* ad : Pending()) ad->Loaded();
    }
    void FailLoads(const std::string& message) {
        for (Ad* ad : Pending()) ad->Failed(message);
    }
    // Closes the advert on screen, earned or not.
    void CloseShown(bool earned) {
        Ad* ad = state_->shown;
        if (!ad) return;
        state_->shown = nullptr;
        ad->Close(earned);
    }
    bool IsShowing() const { return state_->shown != nullptr; }

    void Initialize(const std::string&) override { ++initialized; }
    void SetPauseOnAdverts(bool pause) override { pausesGame = pause; }
    std::unique_ptr<AdvertAd> CreateRewardedAd(const std::string&,
                                               RewardedAdHandlers handlers) override {
        auto ad = std::make_unique<Ad>(*this, Kind::Rewarded);
        ad->rewarded = std::move(handlers);
        return ad;
    }
    std::unique_ptr<AdvertAd> CreateInterstitial(const std::string&,
                                                 AdViewHandlers handlers) override {
        auto ad = std::make_unique<Ad>(*this, Kind::Interstitial);
        ad->view = std::move(handlers);
        return ad;
    }
    std::unique_ptr<AdvertAd> CreateBanner(const std::string&, AdViewHandlers handlers) override {
        ++banners;
        auto ad = std::make_unique<Ad>(*this, Kind::Banner);
        ad->view = std::move(handlers);
        return ad;
    }

private:
    class Ad;
    // Outlives the fake, for adverts the game lets go after it.
    struct State {
        std::vector<Ad*> ads;
        Ad* shown = nullptr;
    };

    class Ad final : public AdvertAd {
    public:
        Ad(FakeAdverts& fake, Kind kind) : fake_(&fake), state_(fake.state_), kind_(kind) {
            state_->ads.push_back(this);
        }
        ~Ad() override {
            std::erase(state_->ads, this);
            if (state_->shown == this) state_->shown = nullptr;
        }

        void LoadAd(const AdRequest& request) override {
            fake_->loads.push_back({kind_, request});
            loaded_ = false;
            pending_ = true;
            if (fake_->loadFails) return Failed(kLoadFailure);
            if (fake_->ready) Loaded();
        }
        bool IsLoaded() const override { return loaded_ && fake_->ready; }
        void Show() override {
            if (kind_ == Kind::Banner) return;
            if (kind_ == Kind::Interstitial) {
                if (!IsLoaded()) return;
                loaded_ = false;
                ++fake_->interstitials;
                Call(view.onAdOpened);
                if (fake_->holdsShow) {
                    state_->shown = this;
                } else {
                    Close(false);
                }
                return;
            }
            fake_->rewardedShown.push_back(GoogleMobileAdsManager::Instance()->currentADType);
            if (fake_->showFails || !IsLoaded()) {
                const auto handler = rewarded.onAdFailedToShow;
                if (handler) handler("The advert cannot show");
                return;
            }
            loaded_ = false;
            Call(rewarded.onAdOpening);
            if (fake_->holdsShow) {
                state_->shown = this;
            } else {
                Close(fake_->rewards);
            }
        }

        void Loaded() {
            pending_ = false;
            loaded_ = true;
            Call(kind_ == Kind::Rewarded ? rewarded.onAdLoaded : view.onAdLoaded);
        }
        void Failed(const std::string& message) {
            pending_ = false;
            const auto handler =
                kind_ == Kind::Rewarded ? rewarded.onAdFailedToLoad : view.onAdFailedToLoad;
            if (handler) handler(message);
        }
        void Close(bool earned) {
            if (kind_ != Kind::Rewarded) return Call(view.onAdClosed);
            const auto reward = rewarded.onUserEarnedReward;
            if (earned && reward) reward({"Reward", 1});
            Call(rewarded.onAdClosed);
        }
        bool pending() const { return pending_; }

        RewardedAdHandlers rewarded;
        AdViewHandlers view;

    private:
        // A copy: the game may let this advert go inside the handler.
        static void Call(std::function<void()> handler) {
            if (handler) handler();
        }

        FakeAdverts* fake_;
        std::shared_ptr<State> state_;
        Kind kind_;
        bool loaded_ = false;
        bool pending_ = false;
    };

    std::vector<Ad*> Pending() const {
        std::vector<Ad*> pending;
        for (Ad* ad : state_->ads) {
            if (ad->pending()) pending.push_back(ad);
        }
        return pending;
    }

    std::shared_ptr<State> state_ = std::make_shared<State>();
    AdvertProvider* previous_;
};

}  // namespace lark::test
