/*
 * Decides whether a level opens with its tutorial and lends the board's input to it meanwhile.
 * Awake signs the component up as the gate of the GameManager on its object and puts the step
 * runner beside it. CheckTutorial switches the input and starts the steps, at once or at the next
 * turn's end; the callback handed to the runner gives the input back.
 */
#include "level_ui/tutorial/TutorialManager_Quillon.h"

#include "board/flow/GameManager.h"
#include "board/flow/TurnCompleteController.h"
#include "board/input/InputController.h"
#include "board/model/IngameDataStorage.h"
#include "data/DataManager.h"
#include "data/level/LevelData.h"
#include "level_ui/tutorial/TutorialManager.h"

namespace lark {
namespace {

InputController& Input() {
    return *GameManager::Instance()->getController<InputController>();
}

}  // namespace

void TutorialManager_Quillon::Awake() {
    OrmsbyBehaviour::Awake();
    instance_ = this;
    if (GameManager* manager = gameObject().Get<GameManager>()) manager->tutorialGate = this;
    if (!gameObject().Get<Ingame::TutorialManager>()) gameObject().Add<Ingame::TutorialManager>();
}

// The tests run left to right: the two on DataManager must pass before its tables are read.
bool TutorialManager_Quillon::IsTutorialLevel(int gid) {
    // A level played without the player's data (a test's board) has no tutorial.
    return DataManager::HasInstance() && DataManager::Instance()->HasAllData() && !DataManager::GameInfo().GetTargetTutorials(gid).empty() &&
           !DataManager::LevelHistoryDataContainer().GetHistory(gid);
}

void TutorialManager_Quillon::CheckTutorial(const std::function<void()>& onClose) {
    // Runs before any test, so the caller goes on whether or not the level has a tutorial; it does
    // not wait for the steps.
    onClose();
    const IngameDataStorage* level = IngameDataStorage::Instance();
    if (!level || !level->loadedLevelData || !IsTutorialLevel(level->loadedLevelData->gid)) return;
    Input().ChangeState(INPUT_STATE::TUTORIAL);
    // A match standing at the start plays out first: the steps show on the settled board.
    if (TurnCompleteController::IS_TURN_COMPLETE) return StartSteps();
    GameManager::Instance()->getController<TurnCompleteController>()->AddEventListener(
        TurnCompleteController::TURN_COMPLETE_EVENT,
        {this, &TutorialManager_Quillon::OnTurnComplete});
}

void TutorialManager_Quillon::OnTurnComplete(std::string_view type) {
    // One turn's end is enough: left registered, this would start the steps again after each later
    // turn.
    GameManager::Instance()->getController<TurnCompleteController>()->RemoveEventListener(
        type, {this, &TutorialManager_Quillon::OnTurnComplete});
    StartSteps();
}

void TutorialManager_Quillon::StartSteps() {
    Log("The tutorial of the level starts");
    Ingame::TutorialManager::Instance()->Check([] {
        const GameManager& manager = *GameManager::Instance();
        InputController& input = Input();
        const bool over = manager.IsLevelFinish || manager.currentState != IN_GAME_STATE::PLAYING;
        // An input that has already left TUTORIAL keeps the state it has.
        if (!over && input.CurrentState == INPUT_STATE::TUTORIAL) {
            input.ChangeState(INPUT_STATE::DEFAULT);
        }
    });
}

}  // namespace lark
