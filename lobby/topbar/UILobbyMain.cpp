/*
 * Slides the lobby's bottom and top bars in and out together, turns the bottom buttons on and off,
 * and runs the show for newly earned coins. ShowObjects ties these together: on the first entry it
 * lets the coin show take over the coin counter, otherwise the top bar refreshes its numbers at
 * once. Only the bottom bar's slide is held in inSequence_; the top bar runs its own.
 */
#include "lobby/topbar/UILobbyMain.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "framework/ui/UIEffectPlayer.h"
#include "lobby/effects/ParticlePoolManager.h"
#include "lobby/effects/UICoinCollectEffect.h"
#include "lobby/topbar/UITopUIGroupInfo.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Random.h"
#include "runtime/core/World.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace lark {

void UILobbyMain::HideObjects() {
    // A slide still under way is stopped first, or two tweens would pull the same bar in opposite
    // directions.
    inSequence_.Kill();
    if (bottomObjects) {
        inSequence_ =
            rt::Sequence(this)
                .Append(rt::tween::LocalMove(*bottomObjects, {0, kBottomHidden, 0}, TweenDuration))
                .AppendCallback([this] { DisableColliders(); });
    }
    if (topUIGroupInfo) topUIGroupInfo->HideObjects();
}

void UILobbyMain::ShowObjects(bool firstInLobby) {
    inSequence_.Kill();
    if (bottomObjects) {
        inSequence_ = rt::Sequence(this)
                          .Append(rt::tween::LocalMove(*bottomObjects, {0, 0, 0}, TweenDuration))
                          .AppendCallback([this] { EnableColliders(); });
    }
    // At the lobby's entry the coin show, when there is one, shows the coins itself.
    const bool updateInfo = !firstInLobby || !CheckAndShowCoinEffect();
    // On a later return the `||` above stops early, so the earned coins are not even asked for and
    // the bar simply updates. On the first entry a started coin show makes updateInfo false; a
    // refresh here would put the full total on the counter before the coins have flown.
    if (topUIGroupInfo) topUIGroupInfo->ShowObjects(updateInfo);
    ControlRandomLevelStartButton();
}

bool UILobbyMain::CheckAndShowCoinEffect() {
    if (!DataManager::HasUserInfo()) return false;
    const int earned = DataManager::MyInfo().GetLastEarnCoinForEffect();
    if (earned <= 0) return false;
    // The counter stands at the coins before the win until the show counts them up.
    if (topUIGroupInfo) {
        // UpdateInfo writes every counter, the coin total included, so the coin text must be
        // overwritten after it. With 1200 coins of which 250 were just earned, the counter waits
        // at 950.
        topUIGroupInfo->UpdateInfo();
        if (topUIGroupInfo->coinCount) {
            topUIGroupInfo->coinCount->text =
                std::to_string(std::max(DataManager::MyInfo().GetCoin() - earned, 0));
        }
    }
    StartRoutine(CoCoinCollectEffect(earned));
    return true;
}

namespace {

// A coin from the lobby's effect pool, or one of the show's own while the pool has none.
UICoinCollectEffect& TakeCoin(rt::GameObject& target) {
    // Falls through to Build in three cases: there is no pool, the pool gives no effect, or the
    // effect's object carries no UICoinCollectEffect.
    if (ParticlePoolManager* pool = ParticlePoolManager::Instance()) {
        if (UIEffectPlayer* effect =
                pool->PlayParticle(LobbyEffect::FX_UICoinCollect, &target, false)) {
            if (auto* coin = effect->gameObject().Get<UICoinCollectEffect>()) return *coin;
        }
    }
    return UICoinCollectEffect::Build(target);
}

}  // namespace

rt::Routine UILobbyMain::CoCoinCollectEffect(int earned) {
    // Whole hundreds only: 250 earned coins send 2 flying, and fewer than 100 send none, though
    // the counter still counts up at the end.
    const int flying = earned / kCoinsPerFlyingCoin;
    co_await rt::WaitSeconds(kCoinShowDelay);
    // The coins are kept as references and tested again before their flight, because one may be
    // gone after the waits in between.
    std::vector<rt::Ref<UICoinCollectEffect>> coins;
    if (rt::GameObject* target = rt::World::Current().FindByName("CoinCollectEffectTarget")) {
        for (int k = 0; k < flying; ++k) {
            UICoinCollectEffect& coin = TakeCoin(*target);
            const int a = rt::Random().Range(-200, 200);
            const int b = rt::Random().Range(-200, 200);
            // The start is scattered around a point 500 below the target: a = 50 and b = 100 give
            // (50, -400).
            coin.gameObject().localPosition = {static_cast<float>(a),
                                               static_cast<float>(b) - kCoinSpawnDepth, 0};
            coin.Init();
            coins.emplace_back(&coin);
            co_await rt::WaitSeconds(kCoinSpawnGap);
        }
        for (const rt::Ref<UICoinCollectEffect>& coin : coins) {
            if (coin) coin->MoveEffect({0, 0, 0});
            co_await rt::WaitSeconds(kCoinFlightGap);
        }
    }
    co_await rt::WaitSeconds(kCoinCountDelay);
    // The waits above last well over a second, so the player's data and the bar are checked again.
    // The total is read afresh too: if 100 of 1200 coins were spent meanwhile, a win of 250 counts
    // from 850 to 1100.
    if (!DataManager::HasUserInfo() || !topUIGroupInfo) co_return;
    const int total = DataManager::MyInfo().GetCoin();
    topUIGroupInfo->PlayCoinObtainCountEffect(std::max(total - earned, 0), total);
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
    // The bottom buttons stay off while the top bar is raised, so each call needs its
    // TopUISortingOrder_Restore to turn them on again.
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
    // Outside the lobby there may still be a top bar without a UILobbyMain; then the bar found in
    // the world is updated directly.
    if (UILobbyMain* lobby = Instance()) return lobby->UpdateUIInfo();
    if (UITopUIGroupInfo* bar = UITopUIGroupInfo::Find()) bar->UpdateInfo();
}

}  // namespace lark
