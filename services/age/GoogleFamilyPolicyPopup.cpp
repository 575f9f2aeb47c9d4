/*
 * Runs the popup that asks for an age: it follows the input field, shows the accept button only
 * while there is text, and passes a valid age on once. The builder makes the component first and
 * then hangs the canvas, field and buttons on it; Awake connects the field, while the buttons are
 * connected by the builder. Field events keep InputAge current, and accepting reads that copy, not
 * the field. Each step also sends funnel events, which carry fixed texts and not the age.
 */
#include "services/age/GoogleFamilyPolicyPopup.h"

#include <algorithm>
#include <utility>

#include "framework/ui/UIClickSound.h"
#include "platform/links/LinkOpener.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/InputField.h"
#include "services/analytics/AppEventManager.h"

namespace lark {
namespace {

constexpr rt::Color kPanelColor{0.22f, 0.26f, 0.45f};

// Digits only and at most three: a typed age of 0 to 999.
bool IsAge(const std::string& text) {
    // The length limit also keeps the later std::stoi from throwing; leading zeros pass, so "007"
    // counts as 7.
    return !text.empty() && text.size() <= GoogleFamilyPolicyPopup::kMostDigits &&
           std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

void GoogleFamilyPolicyPopup::Awake() {
    OrmsbyBehaviour::Awake();
    gameObject().KeepAlive();
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("02-1. Age gate Popup Opened");
    AppEventManager::AppEvent_PP_POPUP_FUNNEL_M_1("01. Popup Opend");
    // A template must have set the field by the time this runs: one assigned later is not listened
    // to, and InputAge stays empty.
    if (ageInput) {
        ageInput->onValueChanged.Add({this, &GoogleFamilyPolicyPopup::OnAgeInputUpdate});
        ageInput->onEndEdit.Add({this, &GoogleFamilyPolicyPopup::OnAgeInputEnded});
        // Text already in the field sends no change, so it is taken over here to let the button
        // start in the right state.
        InputAge = ageInput->text();
    }
    if (goAcceptButton) goAcceptButton->SetActive(!InputAge.empty());
}

void GoogleFamilyPolicyPopup::OnAgeInputUpdate(const std::string& text) {
    Log("OnAgeInputUpdate");
    InputAge = text;
    if (goAcceptButton) goAcceptButton->SetActive(!InputAge.empty());
}

// Sends its events at each end of editing, whatever the text, so one player may count more than
// once.
void GoogleFamilyPolicyPopup::OnAgeInputEnded(const std::string& text) {
    Log("OnAgeInputEnded");
    InputAge = text;
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("02-2. Age Entered");
    AppEventManager::AppEvent_PP_POPUP_FUNNEL_M_1("02. Age Entered");
    if (goAcceptButton) goAcceptButton->SetActive(!InputAge.empty());
}

// A page that does not open is only logged; the popup stays as it is, and the callers send their
// click event either way.
void GoogleFamilyPolicyPopup::OpenPage(std::string_view page) {
    const platform::Status opened = platform::OpenLink(page);
    if (!opened) LogError("The page {0} did not open: {1}", page, opened.error());
}

void GoogleFamilyPolicyPopup::OnClickPrivatePolicy() {
    Log("Privacy policy");
    OpenPage(kPrivacyPolicyPage);
    AppEventManager::AppEvent_PP_POPUP_FUNNEL_M_1("90. Privacy Policy Clicked");
}

void GoogleFamilyPolicyPopup::OnClickTermsOfService() {
    Log("Terms of service");
    OpenPage(kTermsOfServicePage);
    AppEventManager::AppEvent_PP_POPUP_FUNNEL_M_1("91. Terms of Service Clicked");
}

void GoogleFamilyPolicyPopup::OnClickAccept() {
    if (InputAge.empty()) return;
    // The field of the game's own look already limits typing, but another template's field may
    // not, so the text is checked again before it is converted.
    if (!IsAge(InputAge)) {
        LogError("The age is refused: it takes 0 to 999");
        return;
    }
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("02-3. Accept Clicked");
    AppEventManager::AppEvent_PP_POPUP_FUNNEL_M_1("03. Accept Clicked");
    Log("OnClickAccept");
    const int age = std::stoi(InputAge);
    gameObject().Destroy();
    // Emptying the member first means a second click finds nothing to call and the age is not
    // stored twice.
    if (onCloseCallBack) std::exchange(onCloseCallBack, {})(age);
}

void BuildGoogleFamilyPolicyPopup(rt::GameObject& root) {
    namespace ui = rt::ui;
    auto& popup = root.Add<GoogleFamilyPolicyPopup>();
    rt::GameObject& canvas =
        ui::AddCanvas("AgeCanvas", GoogleFamilyPolicyPopup::kSortingOrder, &root).gameObject();
    ui::AddPanel(canvas, "Dim", {.size = {4000, 4000}}, {0, 0, 0, 0.6f}, 0);
    rt::GameObject& panel =
        ui::AddPanel(canvas, "AgePanel", {.size = {900, 900}}, kPanelColor).gameObject();
    ui::AddText(panel, "Title", {{0, 340}, {800, 110}}, "How old are you?", 72);
    ui::AddText(panel, "Message", {{0, 180}, {800, 200}},
                "Your age decides which adverts the game may show.", 44);

    rt::GameObject& field = ui::AddRect(panel, "AgeInput", {{0, 10}, {360, 130}});
    auto& input = field.Add<rt::InputField>();
    // These two limits match what IsAge takes, so a typed text that is not empty can be accepted.
    input.digitsOnly = true;
    input.characterLimit = GoogleFamilyPolicyPopup::kMostDigits;
    input.placeholder = "Age";
    input.style.fontSize = 72;
    popup.ageInput = &input;

    rt::Button& accept = ui::AddButton(panel, "Accept", {{0, -170}, {420, 130}}, "Accept");
    accept.gameObject().Add<UIClickSound>();
    accept.onClick.Add({&popup, &GoogleFamilyPolicyPopup::OnClickAccept});
    // Awake and the field's events switch this whole object, not just its click, so an empty field
    // shows no accept button.
    popup.goAcceptButton = &accept.gameObject();

    const rt::Color link{0.3f, 0.36f, 0.6f};
    // The two links stand 420 apart and are 380 wide, which leaves 40 between them.
    ui::AddButton(panel, "PrivacyPolicy", {{-210, -350}, {380, 90}}, "Privacy policy", link)
        .onClick.Add({&popup, &GoogleFamilyPolicyPopup::OnClickPrivatePolicy});
    ui::AddButton(panel, "TermsOfService", {{210, -350}, {380, 90}}, "Terms of service", link)
        .onClick.Add({&popup, &GoogleFamilyPolicyPopup::OnClickTermsOfService});
}

}  // namespace lark
