#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/World.h"
#include "runtime/time/Clock.h"

namespace lark {

enum class Enum_AgeGrade { None = 0, Unter13 = 1, Teen = 2, MaturAudience = 3 };

// The age gate. On the first run a popup asks the player's age, which is stored with the moment of
// entry; later runs add the whole years since, without asking again. The grade shapes every
// advert request.
class GoogleFamilyPolicyManager final : public rt::Behaviour {
public:
    static constexpr const char* GFPKey = "GFPAgeGrade";
    static constexpr const char* GFPRegDataKey = "GFPAgeGradeRegDate";
    // An age grows no further: far-off dates or a clock set forward make no overflow.
    static constexpr std::int64_t kHighestAge = 999;

    static GoogleFamilyPolicyManager* Instance() { return instance_; }

    // Builds the popup under a root that covers the screen; a manager made without one uses the
    // game's own look.
    rt::TemplateBuilder popupTemplate;
    std::string uri;  // Stored, never called.
    std::string studioID;
    std::string appID;
    std::function<void(Enum_AgeGrade)> onResultCallback;

    // Answers at once from the stored age, or once the player has accepted an age in the popup.
    static void CheckGoogleFamilyPolicy(std::string_view studioID, std::string_view appID,
                                        std::function<void(Enum_AgeGrade)> onResult);
    // None while no age is stored.
    static Enum_AgeGrade GetSavedAgeGrade();
    static Enum_AgeGrade GetAgeGrade(std::int64_t age);

    // The popup's answer: stores the age and the moment, then gives the grade to the callback of
    // the manager there is now.
    static void OnAgePopupCallback(int age);

    // The stored moment's form: UTC ticks of 100 ns since 1 January of year 1, the top bit set
    // to mark it as local.
    static std::int64_t ToStoredDate(rt::Clock::UtcTime when);
    // The ticks of a stored moment, whichever kind it marks; nothing for a text that is no such
    // number.
    static std::optional<std::int64_t> StoredTicks(std::string_view text);

private:
    void Awake() override;
    void OnDestroy() override;

    static inline rt::Ref<GoogleFamilyPolicyManager> instance_;
    // The popup outlives the scene, and so its manager: a new one takes it over.
    static inline rt::Ref<rt::GameObject> openPopup_;
};

// The scene object the login scene carries, with the popup template.
GoogleFamilyPolicyManager& AddGoogleFamilyPolicyManager(rt::TemplateBuilder popupTemplate = {});

}  // namespace lark
