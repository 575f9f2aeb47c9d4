/*
 * Turns releases of the back key into closing or opening something. A coroutine, started once,
 * waits for the key, holds it back while a popup is on its way, then runs the newest registered
 * action whose target is not itself waiting to be shown. Without such an action it closes the exit
 * popup or opens the options. Registering, removing and running share one list, ordered from
 * oldest to newest, and reach it through LiveActions, which first drops the delegates that have
 * become empty.
 */
#include "framework/ui/BackButtonHandler.h"

#include <algorithm>
#include <utility>

#include "framework/popup/PopupBase.h"
#include "framework/popup/PopupLibrary.h"
#include "framework/popup/PopupManager.h"
#include "framework/scene/SceneController.h"
#include "runtime/input/Input.h"

namespace lark {
namespace {

// Seconds for which the watching coroutine sleeps after a handled key, so releases in that time go
// unseen.
constexpr float kPauseAfterKey = 0.3f;

bool IsNamed(const PopupBase& popup, std::string_view prefix) {
    return popup.gameObject().name.starts_with(prefix);
}

// The exit and error popups let the key through even when they ask for it to be ignored.
bool PopupSwallowsKey() {
    const PopupBase* popup = PopupManager::Instance()->GetActivePopup();
    return popup && popup->IgnoreBackButton() && !IsNamed(*popup, "ExitPopup") &&
           !IsNamed(*popup, "ErrorPopup");
}

void ShowOptionPopup() {
    const EnumSceneNames scene = SceneController::ThisSceneName();
    const bool inLevel =
        scene == EnumSceneNames::Ingame || scene == EnumSceneNames::Ingame_LandScape;
    if (inLevel && BackButtonHandler::Instance()->pauseInLevel) {
        return BackButtonHandler::Instance()->pauseInLevel();
    }
    // A pointer to member can be chosen before it is known whether there is a library to read it
    // from.
    const auto kind = inLevel ? &PopupLibrary::IngameOptionPopUp : &PopupLibrary::OptionPopup;
    const PopupLibrary* library = PopupLibrary::Instance();
    if (library && !(library->*kind).empty()) {
        PopupManager::Instance()->ShowPopup(library->*kind, true);
    } else {
        rt::LogWarning("This scene has no option popup");
    }
}

void OnKeyWithNothingToClose() {
    rt::Log("종료 팝업 뜬다.");
    PopupBase* popup = PopupManager::Instance()->GetActivePopup();
    // With a popup showing but no action to run, the exit popup alone reacts; any other leaves the
    // key without effect.
    if (!popup) {
        ShowOptionPopup();
    } else if (IsNamed(*popup, "ExitPopup")) {
        popup->Close();
    }
}

}  // namespace

void BackButtonHandler::StartBackButtonEvent() {
    blockButton_ = false;
    // Later calls merely unblock the key: a second coroutine would handle the same release twice.
    if (!std::exchange(isInitialized_, true)) StartRoutine(CoWatchKey());
}

void BackButtonHandler::RegisterEvent(Action dele) {
    std::vector<Action>& actions = LiveActions();
    if (std::ranges::find(actions, dele) == actions.end()) actions.push_back(std::move(dele));
}

void BackButtonHandler::RemoveEvent(const Action& dele) {
    if (!dele) return;
    std::vector<Action>& actions = LiveActions();
    // The search runs backwards, and base() of a reverse iterator points one past its element,
    // hence std::prev. With targets A, B, A, removing A takes the third entry and leaves the
    // first.
    const auto last =
        std::ranges::find(actions.rbegin(), actions.rend(), dele.target(), &Action::target);
    if (last != actions.rend()) actions.erase(std::prev(last.base()));
}

void BackButtonHandler::RemoveEventPop() {
    if (!LiveActions().empty()) actions_.pop_back();
}

void BackButtonHandler::RemoveAllEvents() {
    rt::Log("[BackButtonHandler] RemoveAllEvents {0}", LiveActions().size());
    actions_.clear();
}

void BackButtonHandler::ExecuteAll() {
    while (!LiveActions().empty()) {
        // A copy is run and then erased by value, because the action may add newer entries or
        // remove itself, and the last place need not be its own afterwards.
        const Action action = actions_.back();
        action();
        std::erase(actions_, action);
    }
}

rt::Routine BackButtonHandler::CoWatchKey() {
    const PopupManager& popups = *PopupManager::Instance();
    while (true) {
        if (blockButton_ || !rt::Input::Current().BackKeyReleased()) {
            co_await rt::WaitFrame();
            continue;
        }
        // The player sees no popup yet, but one is coming: the key is its own once it shows.
        while (popups.IsPopupOnItsWay() && !blockButton_) co_await rt::WaitFrame();
        // The wait above may have lasted many frames, so the block is checked again; a key caught
        // by it is dropped, not kept for later.
        if (blockButton_ || PopupSwallowsKey()) {
            co_await rt::WaitFrame();
            continue;
        }
        // Popups waiting behind the shown one registered their actions already.
        std::vector<Action>& actions = LiveActions();
        const auto newest = std::ranges::find_if(
            actions.rbegin(), actions.rend(),
            [&](const Action& action) { return !popups.IsWaitingToBeShown(action.target()); });
        if (newest != actions.rend()) {
            // Taken out of the list before it runs, since the action may itself change the list
            // and so invalidate the iterator.
            const Action action = std::move(*newest);
            actions.erase(std::prev(newest.base()));
            rt::Guarded(action);
            co_await rt::WaitSeconds(kPauseAfterKey);
        } else {
            rt::Guarded(OnKeyWithNothingToClose);
            co_await rt::WaitSeconds(kPauseAfterKey);
            co_await rt::WaitFrame();
        }
    }
}

std::vector<BackButtonHandler::Action>& BackButtonHandler::LiveActions() {
    std::erase_if(actions_, [](const Action& action) { return !action; });
    return actions_;
}

}  // namespace lark
