/*
 * Leads the player through a level's tutorial rows one step at a time. Check loads and tests the
 * rows, hooks into the board's input and turn events and shows the first step. A step without
 * action ends by a touch; one completed with waitWhileDrop holds the next back until a turn ends.
 * The endings, failures included, pass through CompleteAllTutorial, which unhooks and calls the
 * callback.
 */
#include "level_ui/tutorial/TutorialManager.h"

#include <algorithm>

#include "board/flow/GameManager.h"
#include "board/flow/MoveSearch.h"
#include "board/flow/TurnCompleteController.h"
#include "board/input/InputController.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/TileSlot.h"
#include "data/DataManager.h"
#include "data/level/LevelData.h"
#include "level_ui/tutorial/TutorialCells.h"
#include "level_ui/tutorial/UIIngameTutorialView.h"

namespace lark::Ingame {
namespace {

int LevelGid() {
    const IngameDataStorage* level = IngameDataStorage::Instance();
    return level && level->loadedLevelData ? level->loadedLevelData->gid : 0;
}

InputController* Input() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->getController<InputController>() : nullptr;
}

TurnCompleteController* TurnComplete() {
    GameManager* manager = GameManager::Instance();
    return manager ? manager->getController<TurnCompleteController>() : nullptr;
}

// What is wrong with a list of cells, or empty.
std::string FaultOfCells(std::string_view list) {
    const std::optional<std::vector<Coordi>> cells = tutorial_cells::ParseCells(list);
    if (!cells) return rt::Format("unreadable cells \"{0}\"", list);
    for (const Coordi cell : *cells) {
        if (!tutorial_cells::PlayableSlot(cell)) {
            return rt::Format("cell {0}_{1} is no playable cell of the board", cell.col, cell.row);
        }
    }
    return {};
}

}  // namespace

void TutorialManager::Awake() {
    OrmsbyBehaviour::Awake();
    instance_ = this;
}

// The callback is stored before any test because the early exits run it too: for a level without a
// tutorial it is called before Check returns.
void TutorialManager::Check(std::function<void()> onComplete) {
    OnTutorialComplete = std::move(onComplete);
    if (!InitData()) return CompleteAllTutorial();
    if (const std::string fault = FaultOfRows(); !fault.empty()) {
        LogError("The tutorial of level {0} is skipped: {1}", LevelGid(), fault);
        return CompleteAllTutorial();
    }
    Attach(true);
    ShowTutorial();
}

bool TutorialManager::InitData() {
    targetDatas.clear();
    currentDataIndex = 0;
    if (!DataManager::HasInstance() || !DataManager::Instance()->HasAllData()) return false;
    targetDatas = DataManager::GameInfo().GetTargetTutorials(LevelGid());
    if (targetDatas.empty()) return false;
    // Stable, so rows with equal order keep the sequence they came in.
    std::ranges::stable_sort(targetDatas, {}, &TutorialIngameData::order);
    currentOrder = targetDatas.front().order;
    endOrder = targetDatas.back().order;
    _isInit = true;
    return true;
}

// Tests the rows before the first is shown, so that ShowTutorial may use the slots and the first
// two targets of an action step unchecked. text_location_y is read as cells as well.
std::string TutorialManager::FaultOfRows() const {
    for (const TutorialIngameData& row : targetDatas) {
        const auto fault = [&row](std::string_view what) {
            return rt::Format("step {0}: {1}", row.tid, what);
        };
        for (const std::string* cells :
             {&row.finger_position, &row.blocker_position, &row.text_location_y}) {
            if (std::string wrong = FaultOfCells(*cells); !wrong.empty()) return fault(wrong);
        }
        // The loop above has already returned if this text could not be parsed, so the optional
        // holds a value.
        const std::size_t targets = tutorial_cells::ParseCells(row.finger_position)->size();
        if (targets == 1) return fault("a finger needs two cells");
        if (row.is_action != 0 && targets == 0) return fault("an action step without targets");
    }
    return {};
}

void TutorialManager::ShowTutorial() {
    _isTutorialPlaying = true;
    currentData = targetDatas.at(currentDataIndex);
    currentOrder = currentData.order;
    touchTargetTiles.clear();
    const std::vector<Coordi> targets =
        tutorial_cells::ParseCells(currentData.finger_position).value_or(std::vector<Coordi>{});
    for (const Coordi cell : targets) {
        touchTargetTiles.push_back(tutorial_cells::PlayableSlot(cell));
    }
    // Tested at the moment of showing, since earlier steps may have changed the board. A swap that
    // matches nothing ends the whole tutorial, not just this step.
    if (currentData.is_action != 0 &&
        !MoveSearch(MoveSearch::SquareCorner::Any).IsMove(touchTargetTiles[0], touchTargetTiles[1])) {
        LogError("The tutorial of level {0} ends: the swap of step {1} matches nothing", LevelGid(),
                 currentData.tid);
        return CompleteAllTutorial();
    }
    if (!tutorialView) tutorialView = &UIIngameTutorialView::Create([this] { Touch(); });
    tutorialView->Show(currentData);
}

void TutorialManager::Touch() {
    if (_isTutorialPlaying && currentData.is_action == 0) CompleteCurrentTutorial(false);
}

void TutorialManager::CompleteCurrentTutorial(bool waitWhileDrop) {
    isWaitWhileDrop = waitWhileDrop;
    if (tutorialView) tutorialView->CompleteCurrentTutorial(waitWhileDrop);
    // Cleared before the next step, because ShowTutorial sets it again; the other way round would
    // leave the new step marked as not playing.
    _isTutorialPlaying = false;
    if (!waitWhileDrop) CheckNextTutorial();
}

void TutorialManager::CheckNextTutorial() {
    ++currentDataIndex;
    if (currentDataIndex < static_cast<int>(targetDatas.size())) {
        ShowTutorial();
    } else {
        CompleteAllTutorial();
    }
}

// A turn may end while a step is showing or while no step waits, and such turns are ignored.
// Clearing the flag first makes one wait bring one step.
void TutorialManager::DropCompleteAndCheckNextTutorial() {
    if (_isTutorialPlaying || !_isInit || !isWaitWhileDrop) return;
    isWaitWhileDrop = false;
    CheckNextTutorial();
}

void TutorialManager::OnTurnComplete(std::string_view) {
    DropCompleteAndCheckNextTutorial();
}

// The callback comes last, with the state cleared and the hooks removed, and is taken out of its
// member before it runs: it can start a new Check without having its new callback wiped, and a
// second call here runs nothing.
void TutorialManager::CompleteAllTutorial() {
    targetDatas.clear();
    touchTargetTiles.clear();
    if (tutorialView) tutorialView->Hide();
    Attach(false);
    _isInit = false;
    _isTutorialPlaying = false;
    isWaitWhileDrop = false;
    if (auto callback = std::exchange(OnTutorialComplete, nullptr)) callback();
}

// The pointer leads to the manager's own copy, whose content changes with the next step.
const TutorialIngameData* TutorialManager::GetCurrentData() const {
    return _isInit ? &currentData : nullptr;
}

// Compares slots by address. It is false between steps and in a step without targets, so no tile
// counts as enabled then.
bool TutorialManager::CheckTouchEnableTile(const TileSlot& slot) const {
    return _isTutorialPlaying && std::ranges::find(touchTargetTiles, &slot) != touchTargetTiles.end();
}

bool TutorialManager::IsActionStep() const {
    return _isTutorialPlaying && currentData.is_action != 0;
}

// While it runs, the board's input asks it, and each turn's end may bring the next step.
void TutorialManager::Attach(bool attach) {
    // CompleteAllTutorial also detaches when Check never attached; this test turns that into a
    // no-op.
    if (attach == attached_) return;
    attached_ = attach;
    InputController* input = Input();
    TurnCompleteController* turns = TurnComplete();
    if (input) input->tutorial = attach ? this : nullptr;
    if (!turns) return;
    const TurnCompleteController::ListenerDelegate listener{this, &TutorialManager::OnTurnComplete};
    if (attach) {
        turns->AddEventListener(TurnCompleteController::TURN_COMPLETE_EVENT, listener);
    } else {
        turns->RemoveEventListener(TurnCompleteController::TURN_COMPLETE_EVENT, listener);
    }
}

}  // namespace lark::Ingame
