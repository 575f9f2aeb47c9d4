/*
 * Decides the player's age grade from a stored age, or opens a popup to ask for it. A check with a
 * stored age answers inside the call; otherwise the caller's function waits in the current manager
 * until the popup hands over an age, which is saved first and graded second. The manager and the
 * open popup are held in static references, so a manager made by a later scene can receive the
 * answer of a popup opened earlier. Dates are kept as one number with its kind in the top bits, so
 * they pass through the mask before any arithmetic.
 */
#include "services/age/GoogleFamilyPolicyManager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <utility>

#include "runtime/core/Log.h"
#include "runtime/storage/Preferences.h"
#include "services/age/GoogleFamilyPolicyPopup.h"

namespace lark {
namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
constexpr std::int64_t kTicksPerDay = 864'000'000'000;
constexpr std::uint64_t kLocalMark = std::uint64_t{1} << 63;
// The two top bits tell the moment's kind; the rest are its ticks.
constexpr std::uint64_t kTickBits = (std::uint64_t{1} << 62) - 1;
constexpr const char* kEndpoint = "https://common.larkspire.invalid/common/gg_family";

std::int64_t NowTicks() {
    return kTicksAtUnixEpoch +
           std::chrono::floor<Ticks>(rt::Clock::Current().UtcNow().time_since_epoch()).count();
}

}  // namespace

void GoogleFamilyPolicyManager::Awake() {
    instance_ = this;
}

// A newer manager may have taken the place already; only the current one may clear it, or the
// popup's answer would find no callback.
void GoogleFamilyPolicyManager::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

GoogleFamilyPolicyManager& AddGoogleFamilyPolicyManager(rt::TemplateBuilder popupTemplate) {
    auto& manager =
        rt::GameObject::Create("_GoogleFamilyPolicyManager").Add<GoogleFamilyPolicyManager>();
    manager.popupTemplate = std::move(popupTemplate);
    return manager;
}

void GoogleFamilyPolicyManager::CheckGoogleFamilyPolicy(
    std::string_view studioID, std::string_view appID,
    std::function<void(Enum_AgeGrade)> onResult) {
    if (rt::Preferences::Current().Has(GFPKey)) {
        if (onResult) onResult(GetSavedAgeGrade());
        return;
    }
    GoogleFamilyPolicyManager* manager = instance_;
    if (!manager) manager = rt::World::Current().Find<GoogleFamilyPolicyManager>();
    if (!manager) manager = &AddGoogleFamilyPolicyManager();
    instance_ = manager;
    // A later check replaces the waiting function, so only the newest caller hears the answer.
    manager->onResultCallback = std::move(onResult);
    manager->studioID = studioID;
    manager->appID = appID;
    manager->uri = kEndpoint;

    if (openPopup_) return;  // A restart meets the popup of the run's first title.

    const rt::TemplateBuilder& builder =
        manager->popupTemplate ? manager->popupTemplate : BuildGoogleFamilyPolicyPopup;
    rt::GameObject& object = rt::World::Current().Instantiate("GoogleFamilyPolicyPopup", builder);
    openPopup_ = &object;
    // The callback is a static function, so the popup holds no pointer to a manager that may be
    // gone when the player accepts.
    if (auto* popup = object.Get<GoogleFamilyPolicyPopup>()) {
        popup->onCloseCallBack = &GoogleFamilyPolicyManager::OnAgePopupCallback;
    } else {
        rt::LogError("The age popup's template makes no age popup");
    }
}

Enum_AgeGrade GoogleFamilyPolicyManager::GetSavedAgeGrade() {
    const rt::Preferences& preferences = rt::Preferences::Current();
    if (!preferences.Has(GFPKey)) return Enum_AgeGrade::None;
    const std::int64_t stored = preferences.GetInt(GFPKey);
    const std::optional<std::int64_t> entered = StoredTicks(preferences.GetString(GFPRegDataKey));
    if (!entered) {
        // The grade must not wait: the age counts as it was entered.
        rt::LogWarning("The age gate's date cannot be read; the stored age counts without years");
        return GetAgeGrade(stored);
    }
    // A clock set back makes no one younger.
    const std::int64_t days = std::max<std::int64_t>(0, (NowTicks() - *entered) / kTicksPerDay);
    // A year is 365 days, leap days ignored: an age of 12 stored 400 days ago gives 12 + 1 = 13,
    // hence Teen, while after 364 days it is still 12.
    return GetAgeGrade(std::min(kHighestAge, stored + days / 365));
}

// The bounds are whole years: 12 is Unter13, 13 to 15 are Teen, 16 and up MaturAudience.
Enum_AgeGrade GoogleFamilyPolicyManager::GetAgeGrade(std::int64_t age) {
    if (age < 13) return Enum_AgeGrade::Unter13;
    if (age <= 15) return Enum_AgeGrade::Teen;
    return Enum_AgeGrade::MaturAudience;
}

void GoogleFamilyPolicyManager::OnAgePopupCallback(int age) {
    rt::Preferences& preferences = rt::Preferences::Current();
    preferences.SetInt(GFPKey, age);
    preferences.SetString(GFPRegDataKey,
                          std::to_string(ToStoredDate(rt::Clock::Current().UtcNow())));
    // Asked once: a start that dies before the next save must not ask again.
    preferences.Save();
    GoogleFamilyPolicyManager* manager = instance_;
    if (manager && manager->onResultCallback) {
        // The member is emptied before the call, so the function runs once even if it leads back
        // here.
        std::exchange(manager->onResultCallback, {})(GetAgeGrade(age));
    }
}

std::int64_t GoogleFamilyPolicyManager::ToStoredDate(rt::Clock::UtcTime when) {
    const std::int64_t ticks =
        kTicksAtUnixEpoch + std::chrono::floor<Ticks>(when.time_since_epoch()).count();
    // The work is done unsigned because the mark is the sign bit; the result is negative and its
    // text starts with a minus.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(ticks) & kTickBits) | kLocalMark);
}

std::optional<std::int64_t> GoogleFamilyPolicyManager::StoredTicks(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // Reading stops at the first character that is no digit, so "12x" must be refused by the end
    // check; a number too large sets the error.
    if (text.empty() || error != std::errc{} || at != end) return std::nullopt;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & kTickBits);
}

}  // namespace lark
