/*
 * Turns a written answer into a popup and a button name, and plays it on the running game.
 * AnswerPopup goes through fixed stages: the popup opens, its button is found, the slide-in ends,
 * the tap is made and its effect is awaited. Each wait runs frames until a condition holds or a
 * limit is reached, and a failed stage throws with the names involved.
 */
#include "devtools/support/PopupAnswer.h"

#include "board/flow/GameManager.h"
#include "board/input/InputController.h"
#include "framework/popup/PopupBase.h"
#include "framework/popup/PopupManager.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Scenes.h"
#include "runtime/input/Input.h"
#include "runtime/time/Clock.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Layout.h"

namespace lark::devtools {
namespace {

// The limit of each wait, not of the whole answer. At 60 frames a second it is one minute.
constexpr int kMaxFramesToAnswer = 3600;
constexpr int kStaysFrames = 60;  // A second: long enough for a popup the tap opened to show.
// Popups take taps once they have slid in.
constexpr double kSlideInSeconds = 1;
constexpr std::string_view kStays = ", stays";

}  // namespace

PopupAnswer PopupAnswer::Parse(const std::string& text) {
    // Splits at the first ": ", so a button's name may contain one but a popup's may not.
    // "LevelFailSlidePopup: No thanks, stays" leaves a button of 16 characters; cutting the 7 of
    // kStays gives "No thanks" and sets stays.
    const std::size_t colon = text.find(": ");
    if (colon == std::string::npos) throw rt::Error("Not an answer: " + text);
    PopupAnswer answer{text.substr(0, colon), text.substr(colon + 2)};
    if (answer.button.ends_with(kStays)) {
        answer.button.resize(answer.button.size() - kStays.size());
        answer.stays = true;
    }
    return answer;
}

std::string PopupAnswer::ToText() const {
    return popup + ": " + button + (stays ? std::string(kStays) : "");
}

// False outside a level too, so it can be polled while scenes change.
bool InputTakesTouches() {
    const GameManager* level = GameManager::Instance();
    const InputController* input = level ? level->getController<InputController>() : nullptr;
    return input && input->TouchEnable();
}

void AnswerPopup(const PopupAnswer& answer, const std::function<void()>& beforeTap) {
    const std::string text = answer.ToText();
    rt::Runtime& runtime = rt::Runtime::Current();
    // Only the start of the name is compared, so whatever follows the template's name does not
    // matter.
    const auto shown = [&answer] {
        const PopupBase* popup = PopupManager::Instance()->GetActivePopup();
        return popup && popup->gameObject().name.starts_with(answer.popup);
    };
    if (!runtime.RunUntil(shown, kMaxFramesToAnswer)) {
        const PopupBase* active = PopupManager::Instance()->GetActivePopup();
        throw rt::Error(rt::Format("{0} never opened; {1} waits", answer.popup,
                                   active ? active->gameObject().name : "nothing"));
    }
    PopupBase* popup = PopupManager::Instance()->GetActivePopup();
    const rt::GameObject* button = popup->gameObject().FindChild(answer.button);
    const rt::Button* tappable = button ? button->Get<rt::Button>() : nullptr;
    if (!tappable) {
        throw rt::Error(rt::Format("{0} has no {1} to tap", answer.popup, answer.button));
    }
    // The buttons take taps once the popup has slid in, after the one it covers slid out.
    const double slidIn = rt::Clock::Current().time() + kSlideInSeconds;
    if (!runtime.RunUntil(
            [&] { return rt::Clock::Current().time() >= slidIn && tappable->IsActiveAndEnabled(); },
            kMaxFramesToAnswer)) {
        throw rt::Error(rt::Format("{0} of {1} never took taps", answer.button, answer.popup));
    }
    if (beforeTap) beforeTap();
    // Noted after beforeTap and before the tap, so that a different level found later is put down
    // to the tap.
    const GameManager* level = GameManager::Instance();
    rt::Input::Current().Tap(rt::UiScreenPosition(*button));
    if (answer.stays) {
        // Runs all the frames before looking; a popup opened on top also counts as not staying.
        runtime.RunFrames(kStaysFrames);
        if (PopupManager::Instance()->GetActivePopup() != popup) {
            throw rt::Error(rt::Format("{0} did not stay", text));
        }
        return;
    }
    // With the level replaced, a new one or another scene is the end; "Ingame" without a level is
    // still loading, so the wait goes on. With the same level, another popup or open input ends
    // it. The old pointers are only compared, never followed, since the tap may have destroyed
    // what they point to.
    const auto settled = [level, popup] {
        const GameManager* now = GameManager::Instance();
        if (now != level) return now || rt::Scenes::Current().activeName() != "Ingame";
        const PopupBase* active = PopupManager::Instance()->GetActivePopup();
        return (active && active != popup) || (!active && InputTakesTouches());
    };
    if (!runtime.RunUntil(settled, kMaxFramesToAnswer)) {
        const PopupBase* active = PopupManager::Instance()->GetActivePopup();
        throw rt::Error(rt::Format("{0} led nowhere; {1} waits", text,
                                   active ? active->gameObject().name : "nothing"));
    }
}

}  // namespace lark::devtools
