#pragma once

#include <string_view>
#include <vector>

#include "board/flow/IController.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Static.h"

namespace lark {

enum class CURRENT_LEVEL_RESULT { DEFAULT, SUCCESS, FAIL, FINALE, END };

std::string_view NameOf(CURRENT_LEVEL_RESULT result);

// Stand-in: the LEVEL_RESULT_CHECK step decides between the next turn, a win and a loss, but has no
// finale, no success popup, no offers of extra moves, and records and reports nothing. A win goes
// straight to the lobby, a loss to the restart popup.
class LevelResultChecker final : public rt::Behaviour, public IController, public IFlowController {
public:
    static LevelResultChecker* Instance() { return instance_; }

    static inline CURRENT_LEVEL_RESULT& currentResult =
        rt::Static<CURRENT_LEVEL_RESULT>(CURRENT_LEVEL_RESULT::DEFAULT);
    // The level is won or over: the DROP step no longer ends.
    static inline bool& level_finish = rt::Static<bool>(false);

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

private:
    void Awake() override;

    void LevelSuccess();
    void LevelFail();
    void PopUpAskRestart();

    static inline rt::Ref<LevelResultChecker> instance_;

    std::vector<rt::GameObject*> collectingEffectObject_;
};

}  // namespace lark
