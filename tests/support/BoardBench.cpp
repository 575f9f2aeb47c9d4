/*
 * Builds a running board for one level from the game's own services and controllers, then drives
 * it by fixed steps. The constructor sets the order: the scene inside the world's build call, the
 * level start, the goal icons, the watcher and one first frame. After that the static helpers
 * reach the board through the Instance() singletons, so they act on the level that is running and
 * need a bench to have been built first.
 */
#include "tests/support/BoardBench.h"

#include <algorithm>
#include <memory>

#include "board/LevelScene.h"
#include "board/flow/DropController.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/LevelResultChecker.h"
#include "board/result/ScoreController.h"
#include "board/setup/BlockBoard.h"
#include "board/setup/BlockPlaceController.h"
#include "data/level/LevelDataParser.h"
#include "devtools/support/BoardInvariants.h"
#include "framework/events/ObserverData.h"
#include "level_ui/UIIngameTopGoalItem.h"
#include "runtime/core/Error.h"
#include "runtime/core/Runtime.h"

namespace lark::test {
namespace {

constexpr rt::Vec3 kBoardPosition{BlockBoard::kPlayX, -4, 0};
constexpr rt::Vec3 kFirstGoalIcon{0, 7, 0};

// Its empty execute() hands control to no later step, so a turn that reaches kStep stops there.
template <LOGIC_SEQUENCE kStep>
class EndOfTurn final : public rt::Behaviour, public IFlowController {
public:
    LOGIC_SEQUENCE logicSequence() const override { return kStep; }
    void execute(const ObserverData&) override {}
};

// Looks through the controllers registered so far, so it must run after the others are added.
// Called earlier, it would put an empty step beside the real controller for the same one.
template <LOGIC_SEQUENCE kStep>
void EndTurnUnlessRun(GameManager& manager) {
    const bool isRun = std::ranges::any_of(manager.refControllers, [](const rt::GameObject* entry) {
        const auto* controller = entry->Get<IFlowController>();
        return controller && controller->logicSequence() == kStep;
    });
    if (!isRun) BoardBench::AddController<EndOfTurn<kStep>>(manager);
}

void BuildScene(const BenchOptions& options) {
    GameManager& manager = CreateBoardServices();
    manager.SetEnabled(false);  // The bench starts the level itself.
    BoardBench::AddController<BlockPlaceController>(manager);
    BoardBench::AddController<DropController>(manager);
    BoardBench::AddController<ScoreController>(manager);
    BoardBench::AddController<LevelResultChecker>(manager);
    if (options.addControllers) options.addControllers(manager);
    EndTurnUnlessRun<LOGIC_SEQUENCE::SHUFFLE>(manager);
    EndTurnUnlessRun<LOGIC_SEQUENCE::TURNCOMPLETE>(manager);
}

void StartLevel(const LevelData& level) {
    const GameManager& manager = *GameManager::Instance();
    // The parser gets a copy of its own, so the caller's level stays unchanged and can be built
    // again.
    if (!manager.levelDataParser->Parse(std::make_shared<LevelData>(level))) {
        throw rt::Error("The bench cannot build this level");
    }
    IngameDataStorage::Instance()->LevelStart();
    BlockFactory::Instance()->LevelStart();
    // Controllers start in the order they were added, after the storage and the factory. An entry
    // without an IController is passed over.
    for (const rt::GameObject* entry : manager.refControllers) {
        if (auto* controller = entry->Get<IController>()) controller->LevelStart();
    }
}

void AddGoalIcons() {
    rt::Vec3 position = kFirstGoalIcon;
    for (const auto& [code, count] : IngameDataStorage::Instance()->goalBlocks) {
        rt::GameObject& icon = rt::GameObject::Create("GoalIcon_" + code);
        icon.localPosition = position;
        UIIngameTopGoalItem::goalICons[code] = &icon;
        // Icons stand one unit apart: the first at x 0, the third at x 2.
        position.x += 1;
    }
}

}  // namespace

BoardBench::BoardBench(const LevelData& level, const BenchOptions& options)
    : watch_(options.watch) {
    rt::World::Current().Build([&] { BuildScene(options); });
    BlockBoard::Instance()->gameObject().localPosition = kBoardPosition;
    StartLevel(level);
    AddGoalIcons();
    if (watch_) devtools::BoardWatcher::Install();
    rt::Runtime::Current().RunFrame();  // Starts the spawners.
}

TileSlot& BoardBench::Slot(int col, int row) {
    TileSlot* slot = MapDataManager::Instance()->getTileSlot(col, row);
    if (!slot) throw rt::Error(rt::Format("There is no slot {0}_{1}", col, row));
    return *slot;
}

Block& BoardBench::BlockAt(int col, int row) {
    Block* block = Slot(col, row).getBlock();
    if (!block)
        throw rt::Error(rt::Format("No block at {0}_{1}:\n{2}", col, row, PictureOfBoard()));
    return *block;
}

void BoardBench::StartDrop() {
    DropController::Instance()->execute({});
}

bool BoardBench::IsDropping() {
    return DropController::Instance()->isCheckEnable();
}

void BoardBench::Step(int count) {
    // At normal speed a frame is just short of a fixed step, so it never holds two.
    rt::Runtime& runtime = rt::Runtime::Current();
    rt::Clock& clock = runtime.clock();
    const float timeScale = std::exchange(clock.timeScale, 1.0f);
    // The target counts fixed steps, not frames: from 40 with a count of 3 the loop runs until 43,
    // and a frame that held no step just leads to another. A count of 0 runs no frame.
    const std::int64_t last = clock.fixedStepCount() + count;
    while (clock.fixedStepCount() < last) runtime.RunFrame();
    clock.timeScale = timeScale;
}

int BoardBench::StepUntil(const std::function<bool()>& condition) {
    // The condition is tested before the first step, so one that already holds returns 0.
    for (int steps = 0; steps <= kMaxSteps; ++steps) {
        if (condition()) return steps;
        Step();
    }
    throw rt::Error("The board never got there:\n" + PictureOfBoard());
}

int BoardBench::Settle() const {
    StartDrop();
    const int steps = StepUntil([] { return !IsDropping(); });
    if (watch_) {
        // Logged, not thrown, so each fault gets its own line and the step count is still
        // returned.
        for (const std::string& fault : devtools::SettledBoardFaults()) rt::LogError("{0}", fault);
    }
    return steps;
}

}  // namespace lark::test
