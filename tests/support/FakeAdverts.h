#pragma once

#include <functional>
#include <vector>

#include "services/ads/GoogleMobileAdsManager.h"

namespace lark::test {

// The game's adverts for as long as it exists: ready or not, and each rewarded one answers as
// `rewards` says, at once.
class FakeAdverts final : public AdvertProvider {
public:
    FakeAdverts() : previous_(GoogleMobileAdsManager::Install(this)) {}
    ~FakeAdverts() override { GoogleMobileAdsManager::Install(previous_); }
    FakeAdverts(const FakeAdverts&) = delete;
    FakeAdverts& operator=(const FakeAdverts&) = delete;

    bool IsRewardedReady() const override { return ready; }
    void ShowRewarded(Enum_AD_Type placement, std::function<void(bool)> done) override {
        rewardedShown.push_back(placement);
        done(rewards);
    }
    void ShowInterstitial() override { ++interstitials; }

    bool ready = true;
    bool rewards = true;
    std::vector<Enum_AD_Type> rewardedShown;
    int interstitials = 0;

private:
    AdvertProvider* previous_;
};

}  // namespace lark::test
