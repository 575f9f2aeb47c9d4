#include "services/social/DesktopSocialSdk.h"

#include <utility>

#include "runtime/core/Random.h"
#include "runtime/storage/Preferences.h"
#include "runtime/time/Timer.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Button.h"

namespace lark {
namespace {

// Above the popups and the loading blocker (1000), which the option popup raises before it asks.
constexpr int kConfirmationOrder = 2000;

// Sixteen hex digits.
std::string NewTestUserId() {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id = "desktop-";
    for (int digit = 0; digit < 16; ++digit) {
        const int draw = rt::Random().Range(0, 16);
        id += kDigits[draw];
    }
    return id;
}

}  // namespace

void DesktopSocialSdk::Init(std::function<void()> onReady) {
    rt::OnNextFrame(&Owner(), [this, onReady = std::move(onReady)] {
        isInitialized_ = true;
        if (onReady) onReady();
    });
}

bool DesktopSocialSdk::IsLoggedIn() const {
    const rt::Preferences& preferences = rt::Preferences::Current();
    return preferences.GetInt(kLoggedInKey) == 1 && !preferences.GetString(kUserIdKey).empty();
}

std::string DesktopSocialSdk::UserId() const {
    return IsLoggedIn() ? rt::Preferences::Current().GetString(kUserIdKey) : std::string{};
}

void DesktopSocialSdk::LogInWithReadPermissions(
    const std::vector<std::string>&,
    std::function<void(const platform::SocialLoginResult&)> onResult) {
    onResult_ = std::move(onResult);
    if (IsLoggedIn()) {
        rt::OnNextFrame(&Owner(), [this] { Answer(true); });
        return;
    }
    if (!confirmation_) ShowConfirmation();  // A second login waits for the same answer.
}

void DesktopSocialSdk::LogOut() {
    rt::Preferences::Current().SetInt(kLoggedInKey, 0);
}

rt::GameObject& DesktopSocialSdk::Owner() {
    if (!owner_) {
        rt::GameObject& owner = rt::GameObject::Create("_DesktopSocialSdk");
        owner.KeepAlive();
        owner_ = &owner;
    }
    return *owner_;
}

void DesktopSocialSdk::ShowConfirmation() {
    namespace ui = rt::ui;
    rt::Canvas& canvas = ui::AddCanvas(kConfirmationName, kConfirmationOrder);
    rt::GameObject& root = canvas.gameObject();
    ui::AddPanel(root, "Curtain", {.size = {4000, 4000}}, {0.05f, 0.05f, 0.08f, 0.75f}, 0);
    root.Add<rt::TapArea>();  // Nothing behind it can be touched.
    ui::AddPanel(root, "ConfirmationPanel", {.size = {900, 620}}, {0.22f, 0.26f, 0.45f});
    ui::AddText(root, "Title", {{0, 170}, {820, 110}}, "Social network", 64);
    ui::AddText(root, "Note", {{0, 40}, {820, 120}}, "Connect a test account?", 48);
    ui::AddButton(root, "Connect", {{-200, -170}, {340, 130}}, "Connect")
        .onClick.Add({&root, [this] { Answer(true); }});
    ui::AddButton(root, "Cancel", {{200, -170}, {340, 130}}, "Cancel", {0.62f, 0.22f, 0.22f})
        .onClick.Add({&root, [this] { Answer(false); }});
    confirmation_ = &root;
}

void DesktopSocialSdk::Answer(bool connect) {
    if (confirmation_) confirmation_->Destroy();
    confirmation_ = nullptr;
    rt::Preferences& preferences = rt::Preferences::Current();
    if (connect) {
        if (preferences.GetString(kUserIdKey).empty()) {
            preferences.SetString(kUserIdKey, NewTestUserId());
        }
        preferences.SetInt(kLoggedInKey, 1);
    }
    auto onResult = std::exchange(onResult_, {});
    if (onResult) onResult({.isLoggedIn = connect, .isCancelled = !connect});
}

}  // namespace lark
