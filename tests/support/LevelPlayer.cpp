/*
 * Drives a level by running frames of the runtime and feeding it pointer input. The constructor
 * puts the level into the global storage before it loads the scene, and listens to the steps the
 * game starts. Begin must come next, then Play once per turn; both end in FinishTurn, which runs
 * frames until the player may touch the board or the level is over. The static methods read the
 * game's singletons, so they speak of whichever level is loaded.
 */
#include "tests/support/LevelPlayer.h"

#include "board/LevelScene.h"
#include "board/flow/GameManager.h"
#include "board/flow/MoveSearch.h"
#include "board/input/InputController.h"
#include "board/model/MapDataManager.h"
#include "board/result/LevelResultChecker.h"
#include "data/GlobalDataStorage.h"
#include "data/level/GameLevelDataContainer.h"
#include "devtools/support/BoardInvariants.h"
#include "framework/popup/PopupManager.h"
#include "level_ui/popups/LevelFailPopups.h"
#include "platform/files/Files.h"
#include "runtime/core/Error.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Scenes.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "tests/support/BoardBench.h"

namespace lark::test {
namespace {

// Bounds the wait in frames, so that a stuck turn ends in an exception and not in a hang.
constexpr int kMaxFramesPerTurn = 20000;

InputController& Input() {
    return *GameManager::Instance()->getController<InputController>();
}

}  // namespace

LevelPlayer::LevelPlayer(const LevelData& level, bool watch) : watch_(watch) {
    GlobalDataStorage::Instance()->loadLevelData = std::make_shared<LevelData>(level);
    RegisterLevelScene();
    rt::Scenes::Current().LoadNow("Ingame");
    // The matchings are counted apart from the text, because TakeSteps empties the text while Play
    // needs a count that only grows.
    GameManager::Instance()->stepStarted.Add({this, [this](LOGIC_SEQUENCE step) {
                                                  if (!steps_.empty()) steps_ += ' ';
                                                  steps_ += NameOf(step);
                                                  if (step == LOGIC_SEQUENCE::MATCHING) {
                                                      ++matchings_;
                                                  }
                                              }});
    if (watch_) devtools::BoardWatcher::Install();
}

void LevelPlayer::Begin() {
    rt::Runtime::Current().RunFrame();
    PopupBase* slide = PopupManager::Instance()->GetActivePopup();
    if (!slide) throw rt::Error("The level did not start");
    slide->Close();
    FinishTurn();
}

// Success is judged by the game's reaction: the swap was taken if at least one MATCHING step
// started between the gesture and the end of the turn.
bool LevelPlayer::Play(Swap swap, Gesture gesture) {
    const auto onScreen = [](Coordi cell) {
        return rt::Camera::Main().WorldToScreen(
            BoardBench::Slot(cell.col, cell.row).gameObject().position());
    };
    rt::Input& input = rt::Input::Current();
    input.PressPointer(onScreen(swap.from));
    if (gesture == Gesture::TapTap) {
        input.ReleasePointer();
        input.PressPointer(onScreen(swap.to));
    } else {
        input.MovePointer(onScreen(swap.to));
    }
    input.ReleasePointer();
    const int matchingBefore = matchings_;
    // One frame more than the pointer events: a tap-tap makes four (press, release, press,
    // release), a drag three. Without these frames FinishTurn could find the player's turn from
    // before the gesture still open and return at once.
    rt::Runtime::Current().RunFrames(gesture == Gesture::TapTap ? 5 : 4);
    FinishTurn();
    return matchings_ > matchingBefore;
}

void LevelPlayer::FinishTurn() const {
    const auto hasEnded = [] { return IsPlayersTurn() || IsOver(); };
    if (!rt::Runtime::Current().RunUntil(hasEnded, kMaxFramesPerTurn)) {
        throw rt::Error("The turn never ended:\n" + PictureOfBoard());
    }
    if (!watch_) return;
    // Checked only once the turn has ended, as the board is settled then. Faults are logged and
    // the play goes on.
    for (const std::string& fault : devtools::SettledBoardFaults()) rt::LogError("{0}", fault);
}

// With no popup open the cast gives null, so the result alone decides.
bool LevelPlayer::IsOver() {
    const CURRENT_LEVEL_RESULT result = LevelResultChecker::currentResult;
    return result == CURRENT_LEVEL_RESULT::SUCCESS || result == CURRENT_LEVEL_RESULT::END ||
           dynamic_cast<PopUpLevelRestart*>(PopupManager::Instance()->GetActivePopup());
}

bool LevelPlayer::IsPlayersTurn() {
    return Input().TouchEnable();
}

// Tries each slot against its neighbours, so a pair can be listed twice, once from either side.
std::vector<Swap> LevelPlayer::Moves() {
    const MapDataManager& map = *MapDataManager::Instance();
    const MoveSearch search;
    std::vector<Swap> moves;
    for (const TileSlot* slot : map.GetAllSlots()) {
        for (const TileSlot* neighbour : map.getTileSlot4Dir(*slot)) {
            if (search.IsMove(slot, neighbour)) {
                moves.push_back({slot->coordi(), neighbour->coordi()});
            }
        }
    }
    return moves;
}

Swap LevelPlayer::RandomMove(rt::RandomSource& random) {
    const std::vector<Swap> moves = Moves();
    if (moves.empty()) throw rt::Error("The player has no move:\n" + PictureOfBoard());
    // Range leaves out its upper bound: three moves give an index from 0 to 2.
    return moves[random.Range(0, static_cast<int>(moves.size()))];
}

Swap LevelPlayer::RandomSwap(rt::RandomSource& random) {
    const std::vector<TileSlot*>& slots = MapDataManager::Instance()->GetAllSlots();
    if (slots.empty()) throw rt::Error("The level has no board");
    const TileSlot& from = *slots[random.Range(0, static_cast<int>(slots.size()))];
    const std::vector<TileSlot*> around = MapDataManager::Instance()->getTileSlot4Dir(from);
    // A slot without neighbours gives a swap with itself, so callers get a value even then.
    if (around.empty()) return {from.coordi(), from.coordi()};
    return {from.coordi(), around[random.Range(0, static_cast<int>(around.size()))]->coordi()};
}

Gesture LevelPlayer::RandomGesture(rt::RandomSource& random) {
    return random.Range(0, 2) == 0 ? Gesture::Drag : Gesture::TapTap;
}

std::string LevelPlayer::TakeSteps() {
    return std::exchange(steps_, {});
}

// Throws when the store is missing or cannot be parsed. The levels are copied out, as `store` ends
// with this function.
std::vector<LevelData> ShippedLevels() {
    const auto text = platform::ReadFile(LARKSPIRE_ASSETS_DIR "/cacheLevelData.dat");
    GameLevelDataContainer store;
    if (!text || !platform::json::ReadInto(*text, store)) throw rt::Error("No shipped levels");
    std::vector<LevelData> levels;
    for (const auto& level : store.levelDataList) levels.push_back(*level);
    return levels;
}

}  // namespace lark::test
