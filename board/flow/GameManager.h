#pragma once

#include <map>
#include <typeinfo>
#include <vector>

#include "board/flow/IController.h"
#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"

namespace lark {

class ITutorialGate;
class LevelDataParser;
class UIIngameMain;
struct LevelData;

enum class GAME_FINISH_TYPE { DEFAULT, QUIT, RESTART, NEXT };
enum class IN_GAME_STATE { STARTING, PLAYING, ENDING };

// The manager of the level scene: it starts and ends the level and passes the turn from one
// controller to the next. The rules of the board are all in the controllers.
//
//   MATCHING -+-> SPECIAL_BLOCK_MAKE -+-> DROP ~> SHUFFLE ~> LEVEL_RESULT_CHECK ~> TURNCOMPLETE
//             +-> MIX_BLOCK_MAKE -----+
//
// "->" runs inside the caller's call, "~>" a moment later. A cascade re-enters at
// SPECIAL_BLOCK_MAKE.
//
// Waking registers the controllers; starting plays GlobalDataStorage's level. A level that
// cannot be built ends at once. A disabled manager wakes and passes steps on, but starts no level.
class GameManager final : public rt::Behaviour {
public:
    static GameManager* Instance() { return instance_; }
    static GameManager* ME() { return instance_; }

    // Set by the scene. Each entry of the list carries one controller.
    std::vector<rt::GameObject*> refControllers;
    LevelDataParser* levelDataParser = nullptr;
    UIIngameMain* uiMain = nullptr;
    rt::GameObject* txtMove = nullptr;  // Where extra moves fly to.
    // Asked once the first turn has ended; the level's tutorial sets it. None: no tutorial.
    ITutorialGate* tutorialGate = nullptr;

    IN_GAME_STATE currentState = IN_GAME_STATE::STARTING;
    bool IsLevelFinish = false;

    // Told of every step just before it runs.
    rt::Event<LOGIC_SEQUENCE> stepStarted;

    // Throws when the scene has no controller of exactly that class.
    template <class M>
    M* getController() const {
        return dynamic_cast<M*>(&ControllerOfType(typeid(M)));
    }

    void executeLogic(LOGIC_SEQUENCE seq, const ObserverData& flowData, bool needDelay);
    // Throws when no controller runs that step.
    void ExecuteController(LOGIC_SEQUENCE seq, const ObserverData& flowData);

    // Every piece still flying to the goals stops where it is.
    void LevelFinish(GAME_FINISH_TYPE finishType);
    // The player's moves end here: ENDING, and the board takes no more input.
    void EndPlay();
    // The same, once the board has slid out of view.
    void SlideOutAndFinish(GAME_FINISH_TYPE finishType);

    // Opens the options, but only while the board is idle.
    void BtnPause();
    void ShowUI();
    void SendLevelStart(const LevelData& levelData);

private:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool focused) override;

    void Register(rt::GameObject& entry);
    IController* FindController(const std::type_info& type) const;
    IController& ControllerOfType(const std::type_info& type) const;

    // The start of a level, in the order it happens.
    void StartOrLeave();
    bool Parse();
    void levelStart();
    void ShowLevelStartSlidePopUp();
    void OnCloseLevelStart() { AllTileAndBlockAppearEffect(); }
    void AllTileAndBlockAppearEffect();
    void CheckAdd3MoveByAD();
    void CheckEmptySlotAndDrop();
    void RunStartItems();
    void AwaitFirstTurnComplete();
    void OnFirstTurnComplete(std::string_view type);
    void CheckTutorial();
    void ComboCheckOnLevelStart();

    static inline rt::Ref<GameManager> instance_;

    std::vector<IController*> allControllersByType_;
    std::map<LOGIC_SEQUENCE, IFlowController*> flowControllers_;
    std::vector<IUpdateController*> updateControllers_;
};

}  // namespace lark
