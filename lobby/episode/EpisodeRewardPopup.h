#pragma once

#include "framework/popup/DefaultPopup.h"

namespace lark {

class PopupLibrary;

// The reward at an episode's end: 100 coins and an hour of unlimited lives. It grows in from
// nothing and ignores the back key; its claim is the episode screen's, which grants.
class EpisodeRewardPopup final : public FullScreenPopup {
public:
    static constexpr float kGrowSeconds = 1;

    rt::Delegate<> onClaim;

    void PopupCreated() override;
    void PlayPopupInAnimation() override;
    void OnClaimButton();
};

void RegisterEpisodeRewardPopup(PopupLibrary& library);

}  // namespace lark
