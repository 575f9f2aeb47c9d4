#include "lobby/topbar/UILobbyMain.h"

#include "data/DataManager.h"
#include "lobby/topbar/UITopUIGroupInfo.h"
#include "runtime/ui/Button.h"

namespace lark {

void UILobbyMain::HideObjects() {
    inSequence_.Kill();
    if (bottomObjects) {
        inSequence_ =
            rt::Sequence(this)
                .Append(rt::tween::LocalMove(*bottomObjects, {0, kBottomHidden, 0}, TweenDuration))
                .AppendCallback([this] { DisableColliders(); });
    }
    if (topUIGroupInfo) topUIGroupInfo->HideObjects();
}

void UILobbyMain::ShowObjects(bool /*firstInLobby*/) {
    inSequence_.Kill();
    if (bottomObjects) {
        inSequence_ = rt::Sequence(this)
                          .Append(rt::tween::LocalMove(*bottomObjects, {0, 0, 0}, TweenDuration))
                          .AppendCallback([this] { EnableColliders(); });
    }
    // No coins are collected at the lobby's entry, so the bar always shows the totals.
    if (topUIGroupInfo) topUIGroupInfo->ShowObjects(true);
    ControlRandomLevelStartButton();
}

void UILobbyMain::ControlRandomLevelStartButton() {
    if (btnMaxLevel) {
        btnMaxLevel->SetActive(DataManager::HasUserInfo() &&
                               DataManager::UserInfo().IsMaxLevelCleared());
    }
}

void UILobbyMain::SetButtons(bool enabled) {
    for (const rt::Ref<rt::Button>& button : buttons) {
        if (button) button->interactable = enabled;
    }
}

void UILobbyMain::TopUISortingOrder_UpFront() {
    DisableColliders();
    if (topUIGroupInfo) topUIGroupInfo->TopUISortingOrder_UpFront();
}

void UILobbyMain::TopUISortingOrder_Restore() {
    EnableColliders();
    if (topUIGroupInfo) topUIGroupInfo->TopUISortingOrder_Restore();
}

void UILobbyMain::UpdateUIInfo() {
    if (topUIGroupInfo) topUIGroupInfo->UpdateInfo();
}

void UILobbyMain::UpdateTopUIInfo() {
    if (UILobbyMain* lobby = Instance()) return lobby->UpdateUIInfo();
    if (UITopUIGroupInfo* bar = UITopUIGroupInfo::Find()) bar->UpdateInfo();
}

}  // namespace lark
