#include "services/ads/GoogleMobileAdsManager.h"

#include "runtime/core/Static.h"
#include "runtime/time/Timer.h"
#include "runtime/ui/Build.h"

namespace lark {
namespace {

constexpr int kOverlayOrder = 200;  // Above the popups.

// Like the device, the provider outlives a runtime.
AdvertProvider*& Installed() {
    static AdvertProvider* installed = nullptr;
    return installed;
}

void PlayOverlay(const char* title, std::function<void()> done) {
    namespace ui = rt::ui;
    rt::Canvas& canvas = ui::AddCanvas("AdvertOverlay", kOverlayOrder);
    rt::GameObject& root = canvas.gameObject();
    ui::AddPanel(root, "Curtain", {.size = {4000, 4000}}, {0.05f, 0.05f, 0.08f, 0.92f}, 0);
    ui::AddText(root, "Title", {{0, 60}, {1000, 120}}, title, 80);
    ui::AddText(root, "Note", {{0, -80}, {1000, 80}}, "An advert plays here", 48);
    root.Add<rt::TapArea>();  // Nothing behind it can be touched.
    const rt::Ref<rt::GameObject> overlay = &root;
    rt::After(&root, DesktopAdverts::kSeconds, [overlay, done = std::move(done)] {
        if (overlay) overlay->Destroy();
        if (done) done();
    });
}

}  // namespace

AdvertProvider* GoogleMobileAdsManager::Install(AdvertProvider* provider) {
    return std::exchange(Installed(), provider);
}

AdvertProvider& GoogleMobileAdsManager::Provider() {
    static DesktopAdverts& desktop = rt::Static<DesktopAdverts>();
    return Installed() ? *Installed() : desktop;
}

bool GoogleMobileAdsManager::IsReadyRewardAD() const {
    return Provider().IsRewardedReady();
}

void GoogleMobileAdsManager::RewardADRequest(Enum_AD_Type placement,
                                             std::function<void(bool)> done) {
    Provider().ShowRewarded(placement, std::move(done));
}

void GoogleMobileAdsManager::ShowInterstitial() {
    Provider().ShowInterstitial();
}

void DesktopAdverts::ShowRewarded(Enum_AD_Type, std::function<void(bool)> done) {
    PlayOverlay("Advert", [done = std::move(done)] {
        if (done) done(true);
    });
}

void DesktopAdverts::ShowInterstitial() {
    PlayOverlay("Advert", {});
}

}  // namespace lark
