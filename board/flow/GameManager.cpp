/*
 * Takes a level from scene load to its end and passes control between the steps of play. Awake
 * sorts the scene's controllers by role, and Start parses the level once the enter effect is over.
 * The start popup, the board's entrance, the first drop and the tutorial then follow one another
 * through callbacks, and input opens only after the last of them. During play, controllers call
 * executeLogic to hand over to the next step. LevelFinish shuts everything down and picks the next
 * scene; it also runs when a level fails to start.
 */
#include "board/flow/GameManager.h"

#include "board/flow/DropController.h"
#include "board/flow/TurnCompleteController.h"
#include "board/input/InputController.h"
#include "board/input/TutorialInput.h"
#include "board/matching/ComboChecker.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "board/pieces/GoalFlight.h"
#include "board/result/LevelResultChecker.h"
#include "board/setup/BlockBoard.h"
#include "board/setup/BlockPlaceController.h"
#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/Saturate.h"
#include "data/level/LevelDataParser.h"
#include "framework/events/ObserverData.h"
#include "framework/popup/DefaultPopup.h"
#include "framework/popup/PopupManager.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/BackButtonHandler.h"
#include "framework/ui/UILoadingBlocker.h"
#include "level_ui/StartItemController.h"
#include "level_ui/UIIngameMain.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/time/Clock.h"
#include "services/analytics/AppEventManager.h"

namespace lark {
namespace {

constexpr int kFrameRate = 60;
// About one frame at kFrameRate, as 1/60 is 0.01667. Falling blocks gain a set amount of speed per
// fixed step, not per second, so a change here also changes how fast they fall.
constexpr float kFixedStep = 0.0167f;
constexpr float kTimeScale = 1.3f;

constexpr float kStepDelay = 0.02f;
constexpr float kStartItemDelay = 0.5f;

// A level that cannot be built ends while the switch to it is still settling, and a request made
// then would be dropped.
rt::Routine CoGoToLobby() {
    co_await rt::WaitUntil([] { return !SceneController::IsSwitching(); });
    SceneController::SwitchScene(EnumSceneNames::Lobby);
}

}  // namespace

void GameManager::Awake() {
    instance_ = this;
    // The back key pauses a level by the pause button's rule.
    BackButtonHandler::Instance()->pauseInLevel = {this, &GameManager::BtnPause};
    // Every controller is registered before the first Init, so an Init can look up any other
    // controller. The order of refControllers is also the order of Init, LevelStart, LevelFinish
    // and OnUpdate.
    for (rt::GameObject* entry : refControllers) Register(*entry);
    for (IController* controller : allControllersByType_) controller->Init();

    rt::Clock& clock = rt::Clock::Current();
    clock.targetFrameRate = kFrameRate;
    clock.fixedDeltaTime = kFixedStep;
    clock.timeScale = kTimeScale;
}

// One object can fill several roles: DropController goes into the type list as an IController and
// into the step table as an IFlowController. A second controller of the same type or for the same
// step throws.
void GameManager::Register(rt::GameObject& entry) {
    if (auto* controller = entry.Get<IController>()) {
        const std::type_info& type = typeid(*controller);
        if (FindController(type)) throw rt::Error("The scene has a second " + rt::TypeName(type));
        allControllersByType_.push_back(controller);
    }
    if (auto* controller = entry.Get<IFlowController>()) {
        const LOGIC_SEQUENCE step = controller->logicSequence();
        if (!flowControllers_.emplace(step, controller).second) {
            throw rt::Error(rt::Format("The scene has a second controller for {0}", NameOf(step)));
        }
    }
    if (auto* controller = entry.Get<IUpdateController>()) updateControllers_.push_back(controller);
}

IController* GameManager::FindController(const std::type_info& type) const {
    for (IController* controller : allControllersByType_) {
        // Compares the exact runtime type, so asking for a base class does not find a controller
        // derived from it.
        if (typeid(*controller) == type) return controller;
    }
    return nullptr;
}

IController& GameManager::ControllerOfType(const std::type_info& type) const {
    IController* controller = FindController(type);
    if (!controller) throw rt::Error("The scene has no " + rt::TypeName(type));
    return *controller;
}

void GameManager::Update() {
    for (IUpdateController* controller : updateControllers_) controller->OnUpdate();
}

// Without a delay the step runs inside the caller's own call. DropController asks for the delay
// when it hands over to SHUFFLE, so its fixed step ends first.
void GameManager::executeLogic(LOGIC_SEQUENCE seq, const ObserverData& flowData, bool needDelay) {
    if (!needDelay) return ExecuteController(seq, flowData);
    // The data is captured by copy, because the caller's object may be gone when the delay is
    // over.
    rt::After(this, kStepDelay, [this, seq, flowData] { ExecuteController(seq, flowData); });
}

void GameManager::ExecuteController(LOGIC_SEQUENCE seq, const ObserverData& flowData) {
    const auto entry = flowControllers_.find(seq);
    if (entry == flowControllers_.end()) {
        rt::LogError("레벨 상태:{0}", NameOf(LevelResultChecker::currentResult));
        throw rt::Error(rt::Format("로직 에러: {0}이 로직 리스트에 없습니다.", NameOf(seq)));
    }
    // Listeners hear of the step before its controller acts, and never of a step that has no
    // controller.
    stepStarted.Invoke(seq);
    entry->second->execute(flowData);
}

void GameManager::Start() {
    UILoadingBlocker::AfterGameEnterEffect({this, &GameManager::StartOrLeave});
}

void GameManager::StartOrLeave() {
    // Stays false if Parse throws partway, so that case leaves the level just as a refused one
    // does. LevelFinish may therefore reach controllers whose LevelStart never ran.
    bool started = false;
    rt::Guarded([&] { started = Parse(); });
    if (!started) LevelFinish(GAME_FINISH_TYPE::DEFAULT);
}

bool GameManager::Parse() {
    const std::shared_ptr<LevelData> level = GlobalDataStorage::Instance()->loadLevelData;
    if (level) level->startTimeStamp = rt::Clock::Current().realTimeSinceStartup();
    // The level is used without a null check from here on, so the parser has to refuse a null one.
    if (!levelDataParser->Parse(level)) return false;

    if (DataManager::HasUserInfo()) DataManager::StatisticInfo().LevelStart();
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_forLevelPlay(level->gid, true);
    AppEventManager::AppEvent_LEVEL_STARTED(level->gid, level->game_mode);
    IngameDataStorage::Instance()->loadedLevelData = level;
    SendLevelStart(*level);
    levelStart();
    return true;
}

void GameManager::SendLevelStart(const LevelData& levelData) {
    NetworkMessageFunctions::Net_LevelStartCount(levelData.gid);
}

void GameManager::levelStart() {
    // Spawners make nothing while this is true.
    IsLevelFinish = false;
    IngameDataStorage::Instance()->LevelStart();
    BlockFactory::Instance()->LevelStart();
    // The data storage and the block factory are started before the controllers, and the UI after
    // them.
    for (IController* controller : allControllersByType_) controller->LevelStart();
    uiMain->LevelStart();
    ShowLevelStartSlidePopUp();
}

void GameManager::ShowLevelStartSlidePopUp() {
    auto* slide =
        PopupManager::Instance()->ShowPopup<DefaultPopup>(&PopupLibrary::LevelStartSlidePopUp);
    // With no popup there is no close to wait for, so the start goes on at once.
    if (!slide) return OnCloseLevelStart();
    slide->SetPopupClosedAction({this, &GameManager::OnCloseLevelStart});
}

void GameManager::AllTileAndBlockAppearEffect() {
    BlockBoard::Instance()->MoveOnLevelStart([this] {
        getController<BlockPlaceController>()->PlaceBringdownWaterEffect();
        CheckAdd3MoveByAD();
        CheckEmptySlotAndDrop();
    });
}

void GameManager::CheckAdd3MoveByAD() {
    // Reading the flag clears it, so the next level start does not grant the moves again.
    if (!std::exchange(GlobalDataStorage::Instance()->ShownAdd3moveRewardAD, false)) return;
    LevelResultChecker::FlyMovesToCounter("FX_IngameItem3Move", LevelResultChecker::kRewardedMoves,
                                          txtMove, {});
}

void GameManager::CheckEmptySlotAndDrop() {
    // A slot left locked would keep DropController from ever seeing the board as settled, and the
    // DROP step would not end.
    for (TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) slot->UnLock();

    const GlobalDataStorage& storage = *GlobalDataStorage::Instance();
    if (storage.HasNormalBooster() || storage.HasPartyTimeBooster()) {
        rt::After(this, kStartItemDelay, [this] { RunStartItems(); });
    } else {
        // The listener has to be in place before the drop starts, since the drop sets off the
        // chain of steps that ends the turn.
        AwaitFirstTurnComplete();
        getController<DropController>()->execute({});
    }
}

// The boosters start the DROP step themselves.
void GameManager::RunStartItems() {
    AwaitFirstTurnComplete();
    getController<StartItemController>()->Run();
}

void GameManager::AwaitFirstTurnComplete() {
    getController<TurnCompleteController>()->AddEventListener(
        TurnCompleteController::TURN_COMPLETE_EVENT, {this, &GameManager::OnFirstTurnComplete});
}

void GameManager::OnFirstTurnComplete(std::string_view type) {
    // Removes itself first, so later turns do not run the tutorial check and the start of play
    // again.
    getController<TurnCompleteController>()->RemoveEventListener(
        type, {this, &GameManager::OnFirstTurnComplete});
    CheckTutorial();
}

void GameManager::CheckTutorial() {
    if (!tutorialGate) return ComboCheckOnLevelStart();
    // Play opens only in this callback, so the gate has to call it even when it has no tutorial to
    // show.
    tutorialGate->CheckTutorial([this] { ComboCheckOnLevelStart(); });
}

void GameManager::ComboCheckOnLevelStart() {
    const bool chainStarted = getController<ComboChecker>()->ComboCheckOnLevelStart();
    currentState = IN_GAME_STATE::PLAYING;
    getController<InputController>()->ChangeState(INPUT_STATE::DEFAULT);
    // While the opening chain runs the turn counts as unfinished, which also makes BtnPause
    // refuse.
    if (chainStarted) TurnCompleteController::IS_TURN_COMPLETE = false;
}

void GameManager::BtnPause() {
    if (TurnCompleteController::IS_TURN_COMPLETE && currentState == IN_GAME_STATE::PLAYING &&
        getController<InputController>()->CurrentState == INPUT_STATE::DEFAULT) {
        PopupManager::Instance()->ShowPopup(&PopupLibrary::IngameOptionPopUp);
    }
}

// Runs on losing and on regaining focus alike. An open popup blocks it, so coming back does not
// stack a second pause popup.
void GameManager::OnApplicationFocus(bool) {
    if (!PopupManager::Instance()->GetActivePopup() && !IsLevelFinish) BtnPause();
}

void GameManager::ShowUI() {
    uiMain->ShowAni();
}

void GameManager::EndPlay() {
    currentState = IN_GAME_STATE::ENDING;
    getController<InputController>()->ChangeState(INPUT_STATE::LOCK);
}

void GameManager::SlideOutAndFinish(GAME_FINISH_TYPE finishType) {
    // Play ends before the board slides out, so neither a move nor a pause can start during the
    // slide.
    EndPlay();
    BlockBoard::Instance()->MoveOnLevelEnd([this, finishType] { LevelFinish(finishType); });
}

void GameManager::LevelFinish(GAME_FINISH_TYPE finishType) {
    // A piece still flying may be a pooled block that goes back below.
    goal_flight::StopAll();
    for (IController* controller : allControllersByType_) controller->LevelFinish();
    BlockFactory::Instance()->LevelFinish();
    uiMain->LevelFinish();
    IsLevelFinish = true;

    switch (finishType) {
        case GAME_FINISH_TYPE::DEFAULT:
        case GAME_FINISH_TYPE::QUIT:
            rt::StartRoutine(this, CoGoToLobby());
            break;
        case GAME_FINISH_TYPE::NEXT:
            // A level start popup may have switched to the level already.
            if (!SceneController::IsSwitching()) {
                rt::Scenes::Current().LoadAsync(NameOf(EnumSceneNames::Ingame));
            }
            break;
        case GAME_FINISH_TYPE::RESTART:
            // Nothing is loaded for a restart; the scene and its registered controllers stay in
            // place.
            break;
    }
}

}  // namespace lark
