#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "board/flow/IController.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Static.h"

namespace lark {

class FinaleController;
class PopupBase;

enum class CURRENT_LEVEL_RESULT { DEFAULT, SUCCESS, FAIL, FINALE, END };

std::string_view NameOf(CURRENT_LEVEL_RESULT result);

// The LEVEL_RESULT_CHECK step, and everything that follows a decision: the next turn, the finale
// once the goals are met, the won road (history, success popup, next level) and the lost road
// (continue for jewels, moves for an advert, restart). A result waits while goal pieces fly.
class LevelResultChecker final : public rt::Behaviour, public IController, public IFlowController {
public:
    static constexpr int kBoughtMoves = 5;
    static constexpr int kRewardedMoves = 3;

    static LevelResultChecker* Instance() { return instance_; }

    static inline CURRENT_LEVEL_RESULT& currentResult =
        rt::Static<CURRENT_LEVEL_RESULT>(CURRENT_LEVEL_RESULT::DEFAULT);
    // The level is won or over: the DROP step no longer ends.
    static inline bool& level_finish = rt::Static<bool>(false);
    // The last level scene was won; it outlives the scene for the lobby.
    static inline bool& isLevelCleared = rt::Static<bool>(false);

    FinaleController* finaleController = nullptr;  // Set by the scene.
    rt::GameObject* txtMove = nullptr;             // Where extra moves fly to; set by the scene.

    // Every goal has a count of 0 or less.
    static bool AreGoalsMet();

    void LevelStart() override;
    void LevelFinish() override;
    LOGIC_SEQUENCE logicSequence() const override { return LOGIC_SEQUENCE::LEVEL_RESULT_CHECK; }
    void execute(const ObserverData& data) override;

    // A result waits until every goal piece on its way to the goal panel has landed.
    void AddCollectingEffect(rt::GameObject* piece);
    void RemoveCollectingEffect(rt::GameObject* piece);
    bool isLockResultPopUp() const { return !collectingEffectObject_.empty(); }
    const std::vector<rt::GameObject*>& collectingEffectObject() const {
        return collectingEffectObject_;
    }

    void ForceGameOverOnCantShuffle();
    void NextLogic();

    bool shown3moveAD() const { return shown3moveAD_; }

    // Flies the named effect from the board's centre to `target`, then adds the moves. Without
    // the effect or a target the moves come at once.
    static void FlyMovesToCounter(const char* effectName, int moves, const rt::GameObject* target,
                                  std::function<void()> onArrive);

private:
    void Awake() override;

    void Finale();
    void LevelSuccess();
    void CheckCanShowInterstitial();
    void SaveLevelResultToHistory();
    void ShowLevelSuccessPopUp();
    void OnCloseLevelSuccess(bool isNext);
    void OpenNextLevelStart();

    void LevelFail();
    void RecordFail();
    void ShowContinuePopUp();
    void PopUp3MoveRewardAD();
    void SendFailCount();
    void PlayAddMoveEffect(const char* effectName, int moves);
    void PopUpAskRestart();
    void BoardLeaves();

    static inline rt::Ref<LevelResultChecker> instance_;

    std::vector<rt::GameObject*> collectingEffectObject_;
    bool shown3moveAD_ = false;
    // The won or the lost road has been taken for this result; moves added clear it.
    bool hasActed_ = false;
    // The fail count reached the server on this running-out.
    bool failCountSent_ = false;
};

}  // namespace lark
