/*
 * Builds the level scene as a tree of objects and links its parts by plain pointers.
 * CreateBoardServices makes the board's root and the "Level" object with the pools, factories and
 * GameManager; BuildLevelScene then adds camera, popups, tutorial and UI, and AddControllers gives
 * the manager its controllers last. The order counts, because later steps read pointers that
 * earlier ones set.
 */
#include "board/LevelScene.h"

#include "blocks/LevelTemplates.h"
#include "blocks/effects/EffectFactory.h"
#include "board/flow/DropController.h"
#include "board/flow/GameManager.h"
#include "board/flow/ShuffleChecker.h"
#include "board/flow/TurnCompleteController.h"
#include "board/input/HintController.h"
#include "board/input/InputController.h"
#include "board/matching/BuiltKinds.h"
#include "board/matching/ComboChecker.h"
#include "board/matching/MatchingController.h"
#include "board/matching/MixBlockSpawner.h"
#include "board/matching/SpecialBlockSpawner.h"
#include "board/matching/SpecialBlockTrigger.h"
#include "board/model/IngameConfig.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileFactory.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/FinaleController.h"
#include "board/result/LevelResultChecker.h"
#include "board/result/ScoreController.h"
#include "board/setup/BlockBoard.h"
#include "board/setup/BlockPlaceController.h"
#include "board/setup/MapAppearAndDisAppearEffect.h"
#include "data/level/LevelDataParser.h"
#include "framework/core/VxPoolManager.h"
#include "framework/popup/PopupTemplates.h"
#include "framework/scene/EnumSceneNames.h"
#include "level_ui/StartItemController.h"
#include "level_ui/UIIngameMain.h"
#include "level_ui/items/HardItemFactory.h"
#include "level_ui/items/HardItemManager.h"
#include "level_ui/items/ItemPopups.h"
#include "level_ui/popups/IngamePopups.h"
#include "level_ui/tutorial/TutorialManager_Quillon.h"
#include "runtime/core/Scenes.h"
#include "runtime/render/Camera.h"

namespace lark {
namespace {

constexpr float kBoardY = -4.5f;  // Of the bottom row: a little low, to leave room for the top bar.

// Puts each controller on a child object of its own, named after its type, and enters that child
// in refControllers. The list therefore keeps the order of the calls in AddControllers.
template <class T>
T& AddController(GameManager& manager) {
    rt::GameObject& object = manager.gameObject().CreateChild(rt::TypeName(typeid(T)));
    manager.refControllers.push_back(&object);
    return object.Add<T>();
}

void AddControllers(GameManager& manager) {
    // First: the others find a board when their level starts.
    AddController<BlockPlaceController>(manager);
    // Hint and input point at each other, so one must exist before the other can be linked: hint
    // is made first and gets its way back two lines further on.
    auto* hint = &AddController<HintController>(manager);
    auto& input = AddController<InputController>(manager);
    input.hintController = hint;
    hint->inputController = &input;
    AddController<MatchingController>(manager);
    AddController<ComboChecker>(manager).hintController = hint;
    AddController<SpecialBlockTrigger>(manager);
    AddController<SpecialBlockSpawner>(manager);
    AddController<MixBlockSpawner>(manager);
    AddController<DropController>(manager);
    AddController<ShuffleChecker>(manager);
    auto& result = AddController<LevelResultChecker>(manager);
    // The finale shares the result checker's object, so it gets no entry of its own in
    // refControllers. Input was made earlier and can receive its pointer only now.
    result.finaleController = &result.gameObject().Add<FinaleController>();
    input.finaleController = result.finaleController;
    // Copies the pointer as it is at this moment, so manager.txtMove must be set before
    // AddControllers runs.
    result.txtMove = manager.txtMove;
    AddController<TurnCompleteController>(manager).hintController = hint;
    AddController<ScoreController>(manager);
    AddController<StartItemController>(manager);
    auto& items = AddController<HardItemManager>(manager);
    // Sits beside the HardItemManager on the same object, again without an entry in
    // refControllers.
    items.gameObject().Add<HardItemFactory>();
    items.inputController = &input;
    items.hintController = hint;
}

}  // namespace

void BuildLevelScene() {
    GameManager& manager = CreateBoardServices();
    rt::GameObject::Create("Main Camera").Add<rt::Camera>();
    PopupLibrary& popups = CreatePopupLibrary();
    RegisterIngamePopups(popups);
    RegisterItemPopups(popups);
    manager.gameObject().Add<TutorialManager_Quillon>();
    manager.uiMain = &UIIngameMain::Create();
    // The target belongs to the main UI, which must be created first.
    manager.txtMove = &manager.uiMain->moveTarget();
    AddControllers(manager);
}

// Stops short of controllers, camera and UI: uiMain, txtMove and refControllers are left for the
// caller to fill.
GameManager& CreateBoardServices() {
    InstallLevelTemplates();
    rt::GameObject& board = rt::GameObject::Create("BlockBoard");
    board.localPosition.y = kBoardY;
    board.Add<BlockBoard>();
    board.Add<MapAppearAndDisAppearEffect>();

    // GameManager lives on this object too, so the controllers become children of "Level", not of
    // "BlockBoard".
    rt::GameObject& level = rt::GameObject::Create("Level");
    level.Add<VxPoolManager>();
    level.Add<IngameConfig>();
    level.Add<IngameDataStorage>();
    level.Add<MapDataManager>();
    level.Add<BlockFactory>();
    level.Add<TileFactory>();
    level.Add<EffectFactory>();

    auto& manager = level.Add<GameManager>();
    manager.levelDataParser = &level.Add<LevelDataParser>();
    // The parser receives the board's test as a function to call, and needs it before it parses a
    // level that relies on it.
    manager.levelDataParser->isKindBuilt = IsKindBuilt;
    return manager;
}

void RegisterLevelScene() {
    // Hands over the builder without running it; nothing of the scene exists yet after this call.
    rt::Scenes::Current().Register(NameOf(EnumSceneNames::Ingame), BuildLevelScene);
}

}  // namespace lark
