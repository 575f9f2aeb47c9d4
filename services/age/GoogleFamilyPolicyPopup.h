#pragma once

#include <functional>
#include <string>

#include "framework/core/OrmsbyBehaviour.h"

namespace rt {
class InputField;
}

namespace lark {

// Asks the player's age before the title goes on. It stands above the loading blocker, lives
// across scene loads until accepted, and never logs what was typed: the age is personal.
class GoogleFamilyPolicyPopup final : public OrmsbyBehaviour {
public:
    static constexpr int kSortingOrder = 1100;  // Above the loading blocker.
    static constexpr int kMostDigits = 3;
    static constexpr const char* kPrivacyPolicyPage = "https://larkspire.invalid/privacy";
    static constexpr const char* kTermsOfServicePage = "https://larkspire.invalid/terms";

    rt::Ref<rt::InputField> ageInput;
    rt::Ref<rt::GameObject> goAcceptButton;
    std::string InputAge;
    std::function<void(int)> onCloseCallBack;

    void OnClickPrivatePolicy();
    void OnClickTermsOfService();
    // Takes 0 to 999 only; anything else leaves the popup open, with nothing stored.
    void OnClickAccept();

private:
    void OpenPage(std::string_view page);
    void Awake() override;
    void OnAgeInputUpdate(const std::string& text);
    void OnAgeInputEnded(const std::string& text);
};

// The game's own look of the popup.
void BuildGoogleFamilyPolicyPopup(rt::GameObject& root);

}  // namespace lark
