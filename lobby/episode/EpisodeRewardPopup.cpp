/*
 * Presents the reward for a finished episode and passes the claim on to whoever set onClaim. The
 * registered builder lays out the popup and wires its button, PopupCreated and
 * PlayPopupInAnimation handle the growth from zero scale, and OnClaimButton runs the delegate
 * before closing. Nothing here grants the reward.
 */
#include "lobby/episode/EpisodeRewardPopup.h"

#include "framework/popup/PopupTemplates.h"
#include "runtime/tween/Tween.h"
#include "runtime/ui/Build.h"

namespace lark {

void EpisodeRewardPopup::PopupCreated() {
    FullScreenPopup::PopupCreated();
    startPos = {};
    gameObject().localPosition = startPos;
    gameObject().localScale = {};
}

void EpisodeRewardPopup::PlayPopupInAnimation() {
    gameObject().localScale = {};
    // The base class's own entrance starts only once the 1 second growth has ended.
    rt::tween::Scale(gameObject(), 1.0f, kGrowSeconds).OnComplete([this] {
        FullScreenPopup::PlayPopupInAnimation();
    });
}

void EpisodeRewardPopup::OnClaimButton() {
    myLog.Log("Reward claim button");
    // Taken out before the call, so a second press finds it empty and doesn't claim again.
    const rt::Delegate<> claim = std::exchange(onClaim, {});
    if (claim) claim();
    Close();
}

void RegisterEpisodeRewardPopup(PopupLibrary& library) {
    library.EpisodeRewardPopup = RegisterPopup("EpisodeRewardPopup", [](rt::GameObject& root) {
        auto& popup = root.Add<EpisodeRewardPopup>();
        AddPopupPanel(root, "Home finished!");
        rt::GameObject& panel = *root.FindChild("Panel");
        rt::ui::AddText(panel, "RewardLine", {{0, 150}, {780, 80}}, "Your reward:", 52);
        rt::Image& coin = rt::ui::AddImage(panel, "RewardCoins", {{-150, 20}, {130, 130}},
                                           {"", "disc"});
        coin.color = {0.98f, 0.8f, 0.25f};
        // Fixed text, as is the lives line below: a changed reward needs changed words here too.
        rt::ui::AddText(panel, "RewardCoinsText", {{-150, -80}, {260, 70}}, "100", 56);
        rt::Image& heart = rt::ui::AddImage(panel, "RewardLives", {{150, 20}, {130, 130}},
                                            {"", "disc"});
        heart.color = {0.92f, 0.3f, 0.4f};
        rt::ui::AddText(panel, "RewardLivesText", {{150, -80}, {260, 70}}, "1 h", 56);
        AddPopupButton(popup, "Claim").onClick.Add({&popup, &EpisodeRewardPopup::OnClaimButton});
    });
}

}  // namespace lark
