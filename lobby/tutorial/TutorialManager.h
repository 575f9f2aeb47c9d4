#pragma once

#include <functional>
#include <map>
#include <vector>

#include "data/player/UserInfoContainer.h"
#include "framework/core/OrmsbyBehaviour.h"

namespace lark {

class ITutorialSenario;
class TutorialCircleBlocker;
class TutorialSenarioBase;
class Tutorial_FirstSlot;

// The lobby's tutorials (the level has a TutorialManager of its own): the scenarios by code, one
// run at a time while the player's to-do list holds its code. While one runs, the back key is
// blocked and the spotlight is the scenario's; at its end the code leaves the to-do list, which is
// saved, and the server hears of it (as it did at the start).
class TutorialManager final : public OrmsbyBehaviour {
public:
    static constexpr int kCanvasOrder = 200;  // Above the lobby's popups.
    static constexpr int kFirstSlotEpisode = 10011;

    static TutorialManager* Instance() { return instance_; }
    // Its own canvas with the spotlight and the first-slot scenario, under `parent` (none: a
    // root of the scene).
    static TutorialManager& Create(rt::GameObject* parent = nullptr);

    // The episode screen's call once it shows an episode: the first-slot tutorial starts when the
    // episode is 10011, FirstSlot is on the to-do list, the prologue has played and the player's
    // coins cover the offer's price. `onEnd` runs at the tutorial's end.
    bool CheckFirstSlotTutorial(int episodeCode, bool prologuePlayed, int offerPrice,
                                std::function<void()> onEnd = nullptr);

    bool IsTutorialInProgress() const { return isTutorialInProgress; }
    // Makes the scenario of the code ready; a code made before stays as it is.
    void CreateTutorial(Enum_TutorialCode code, const std::vector<rt::GameObject*>& objs = {});
    // False, with an error line, when the tutorial is done or has no scenario; nothing is shown.
    bool TutorialStart(Enum_TutorialCode code, std::function<void()> onEndCallBack);
    static bool TutorialAvailibilityCheck(Enum_TutorialCode code);
    // The player did what the running step of that code asked.
    bool MoveNextStep(Enum_TutorialCode code);
    void SetEndTutorial();

    TutorialCircleBlocker& Blocker() const { return *blocker; }
    Tutorial_FirstSlot& FirstSlot() const { return *first_step; }
    TutorialSenarioBase* CurrentTutorial() const { return currentTutorial; }

private:
    void Awake() override;
    // A scene left in the middle of a tutorial gives the back key back; the tutorial stays to do.
    void OnDestroy() override;

    bool CheckAvailibility(Enum_TutorialCode code) const;
    void SetStartTutorial();

    static inline rt::Ref<TutorialManager> instance_;

    TutorialCircleBlocker* blocker = nullptr;
    std::map<Enum_TutorialCode, TutorialSenarioBase*> dicTutorialInfo;
    Tutorial_FirstSlot* first_step = nullptr;
    bool isTutorialInProgress = false;
    TutorialSenarioBase* currentTutorial = nullptr;
    std::function<void()> onEndCallBack;
};

}  // namespace lark
