#include "board/result/LevelResultChecker.h"

#include <algorithm>
#include <array>

#include "board/flow/GameManager.h"
#include "board/input/HintController.h"
#include "board/model/IngameDataStorage.h"
#include "data/GlobalDataStorage.h"
#include "framework/events/ObserverData.h"
#include "framework/popup/DefaultPopup.h"
#include "framework/popup/PopupManager.h"

namespace lark {

std::string_view NameOf(CURRENT_LEVEL_RESULT result) {
    static constexpr std::array kNames{"DEFAULT", "SUCCESS", "FAIL", "FINALE", "END"};
    return kNames.at(static_cast<std::size_t>(result));
}

void LevelResultChecker::Awake() {
    instance_ = this;
    level_finish = false;
    currentResult = CURRENT_LEVEL_RESULT::DEFAULT;
}

void LevelResultChecker::LevelStart() {
    GlobalDataStorage::Instance()->canShowInterstitialAD = false;
}

void LevelResultChecker::LevelFinish() {
    level_finish = true;
}

void LevelResultChecker::execute(const ObserverData&) {
    const IngameDataStorage& level = *IngameDataStorage::Instance();
    const bool goalsMet = std::ranges::all_of(level.goalBlocks, [&level](const auto& goal) {
        return level.IsCollectingCompleteThisBlock(goal.first);
    });
    if (goalsMet) {
        LevelSuccess();
    } else if (level.moveCount.Get() > 0) {
        NextLogic();
    } else {
        LevelFail();
    }
}

void LevelResultChecker::AddCollectingEffect(rt::GameObject* piece) {
    collectingEffectObject_.push_back(piece);
}

void LevelResultChecker::RemoveCollectingEffect(rt::GameObject* piece) {
    if (std::erase(collectingEffectObject_, piece) == 0) return;
    if (currentResult == CURRENT_LEVEL_RESULT::SUCCESS) LevelSuccess();
    if (currentResult == CURRENT_LEVEL_RESULT::FAIL) LevelFail();
}

void LevelResultChecker::ForceGameOverOnCantShuffle() {
    PopUpAskRestart();
}

void LevelResultChecker::NextLogic() {
    GameManager::Instance()->executeLogic(LOGIC_SEQUENCE::TURNCOMPLETE, {}, true);
}

void LevelResultChecker::LevelSuccess() {
    currentResult = CURRENT_LEVEL_RESULT::SUCCESS;
    if (isLockResultPopUp()) return;
    level_finish = true;
    GameManager::Instance()->SlideOutAndFinish(GAME_FINISH_TYPE::DEFAULT);
}

void LevelResultChecker::LevelFail() {
    currentResult = CURRENT_LEVEL_RESULT::FAIL;
    if (!isLockResultPopUp()) PopUpAskRestart();
}

void LevelResultChecker::PopUpAskRestart() {
    GameManager::Instance()->getController<HintController>()->StopTimer();
    auto* popup =
        PopupManager::Instance()->ShowPopup<DefaultPopup>(&PopupLibrary::PopUpLevelRestart, true);
    if (!popup) return;
    popup->SetPopupClosedAction(
        {this, [] { GameManager::Instance()->SlideOutAndFinish(GAME_FINISH_TYPE::DEFAULT); }});
}

}  // namespace lark
