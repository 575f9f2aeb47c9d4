#pragma once

#include <functional>
#include <memory>

#include "framework/core/Singleton.h"
#include "services/age/GoogleFamilyPolicyManager.h"

namespace lark {

// Item_Popup shares its number with life_Popup until the placements take the advert list's values.
enum class Enum_AD_Type {
    none = 0,
    coin_Popup = 1,
    life_Popup = 2,
    Item_Popup = 2,
    move3_Popup = 3
};

// What shows adverts. A phone's advertising SDK goes here; the desktop has DesktopAdverts.
class AdvertProvider {
public:
    virtual ~AdvertProvider() = default;
    virtual bool IsRewardedReady() const = 0;
    // `done` hears once whether the advert was watched to its reward.
    virtual void ShowRewarded(Enum_AD_Type placement, std::function<void(bool)> done) = 0;
    virtual void ShowInterstitial() = 0;
};

// The game's adverts: a rewarded one answered through a callback, and interstitials.
class GoogleMobileAdsManager final : public Singleton<GoogleMobileAdsManager> {
public:
    // Returns the provider installed before. Null goes back to the desktop's.
    static AdvertProvider* Install(AdvertProvider* provider);

    // The age gate's answer, which a phone's SDK needs before it asks for adverts.
    void InitAD(Enum_AgeGrade ageGrade) { grade = ageGrade; }

    bool IsReadyRewardAD() const;
    void RewardADRequest(Enum_AD_Type placement, std::function<void(bool)> done);
    void ShowInterstitial();

    Enum_AgeGrade grade = Enum_AgeGrade::None;

private:
    static AdvertProvider& Provider();
};

// Stand-in for an advertising SDK: an overlay "plays" for 3 s of game time and then rewards.
// It is always ready, and shows interstitials the same way, without a reward.
class DesktopAdverts final : public AdvertProvider {
public:
    static constexpr float kSeconds = 3;

    bool IsRewardedReady() const override { return true; }
    void ShowRewarded(Enum_AD_Type placement, std::function<void(bool)> done) override;
    void ShowInterstitial() override;
};

}  // namespace lark
