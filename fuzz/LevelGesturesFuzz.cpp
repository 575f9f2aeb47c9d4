// A level record, a zero byte, then gestures, played through the real level scene and pointer, the
// level entered and left as the game does: swaps by drag and by two taps, strokes that start, move
// and end at any moment (mid-cascade included), the back key (which also pauses), the buttons of
// the pause and quit popups, and waits. Whatever the gestures, every turn ends, the board keeps its
// invariants at every step and is sound whenever the player has the turn, the moves never grow, and
// nothing logs an error, also in the moments after the level has been left. The pointer reaches the
// board and those two popups only, so that no offer of moves is taken; Retry ends the play, since
// the level starts afresh.
//
// A gesture is two bytes, an operation and a cell:
//   op % 8:  0 drag to a neighbour (op / 8 picks it), 1 the same by two taps, 2 press, 3 move,
//            4 release, 5 the back key, 6 (cell % 32) + 1 frames, 7 wait for the turn to end when
//            cell % 4 is 0, else tap button cell / 4 of the pause or quit popup
//   cell:    one of the level's slots
#include <algorithm>
#include <string>
#include <utility>

#include "board/LevelScene.h"
#include "board/flow/GameManager.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/level/LevelData.h"
#include "data/level/LevelLayout.h"
#include "devtools/support/BoardInvariants.h"
#include "framework/popup/PopupManager.h"
#include "framework/popup/SimplePopup.h"
#include "framework/scene/KeepAlive.h"
#include "framework/scene/SceneController.h"
#include "framework/ui/BackButtonHandler.h"
#include "fuzz/FuzzSupport.h"
#include "level_ui/popups/IngamePopups.h"
#include "lobby/LobbyScene.h"
#include "platform/json/Json.h"
#include "runtime/core/Error.h"
#include "runtime/core/Scenes.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Layout.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LevelPlayer.h"

namespace lark::fuzz {
namespace {

constexpr std::size_t kMostGestures = 48;
constexpr int kMostFramesToEndATurn = 3000;
// What a left level may still do: the board slides out, and flights would land.
constexpr int kFramesAfterTheEnd = 150;

struct Levels {
    std::vector<LevelData> levelDataList;
    std::optional<LevelData> level;

    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, levelDataList, level); }
};

// The first level of the record that the check lets through.
std::optional<LevelData> PlayableLevel(std::string_view record) {
    const auto levels = platform::json::Read<Levels>(record);
    if (!levels) return std::nullopt;
    std::vector<LevelData> all = levels->levelDataList;
    if (levels->level) all.push_back(*levels->level);
    for (const LevelData& level : all) {
        if (LevelLayout::Parse(level)) return level;
    }
    return std::nullopt;
}

class Hand {
public:
    explicit Hand(rt::Runtime& runtime)
        : runtime_(runtime), manager_(GameManager::Instance()), lastMoves_(Moves()) {}

    void Play(std::string_view gestures) {
        WaitForTheTurn();
        for (std::size_t at = 0; at + 1 < gestures.size() && at / 2 < kMostGestures; at += 2) {
            if (Done()) break;
            Gesture(static_cast<std::uint8_t>(gestures[at]),
                    static_cast<std::uint8_t>(gestures[at + 1]));
            Frames(1);
        }
        if (!Done()) {
            rt::Input::Current().ReleasePointer();
            WaitForTheTurn();
        }
        if (Left()) runtime_.RunFrames(kFramesAfterTheEnd);
    }

private:
    // The level scene was loaded again (Retry), or the level is over or left.
    bool Restarted() const { return !manager_ || manager_.get() != GameManager::Instance(); }
    bool Left() const { return !Restarted() && manager_->IsLevelFinish; }
    bool Done() const { return Restarted() || Left() || test::LevelPlayer::IsOver(); }

    static int Moves() { return IngameDataStorage::Instance()->moveCount.Get(); }
    static bool PopupShown() { return PopupManager::Instance()->GetActivePopup() != nullptr; }

    void Gesture(std::uint8_t op, std::uint8_t cell) {
        rt::Input& input = rt::Input::Current();
        switch (op % 8) {
            case 0:
            case 1: {
                const TileSlot& from = Slot(cell);
                const auto around = MapDataManager::Instance()->getTileSlot4Dir(from);
                if (around.empty() || PopupShown()) return;
                const TileSlot& to = *around[op / 8 % around.size()];
                input.PressPointer(OnScreen(from));
                if (op % 8 == 1) {
                    input.ReleasePointer();
                    input.PressPointer(OnScreen(to));
                } else {
                    input.MovePointer(OnScreen(to));
                }
                input.ReleasePointer();
                return;
            }
            case 2:
                if (!PopupShown()) input.PressPointer(OnScreen(Slot(cell)));
                return;
            case 3:
                if (!PopupShown()) input.MovePointer(OnScreen(Slot(cell)));
                return;
            case 4:
                input.ReleasePointer();
                return;
            case 5:
                input.ReleaseBackKey();
                return;
            case 6:
                Frames(cell % 32 + 1);
                return;
            default:
                if (cell % 4 == 0) return WaitForTheTurn();
                TapButton(cell / 4);
        }
    }

    // Only of the popups that offer no moves.
    static void TapButton(int index) {
        auto* popup = dynamic_cast<SimplePopup*>(PopupManager::Instance()->GetActivePopup());
        if (!dynamic_cast<PopUpOptionIngame*>(popup) && !dynamic_cast<PopUpExitIngame*>(popup)) {
            return;
        }
        std::vector<rt::Button*> buttons;
        for (const rt::Ref<rt::Button>& button : popup->buttons) {
            if (button) buttons.push_back(button.get());
        }
        if (buttons.empty()) return;
        rt::Button& button = *buttons[index % buttons.size()];
        rt::Input::Current().Tap(rt::UiScreenPosition(button.gameObject()));
    }

    static const TileSlot& Slot(std::uint8_t cell) {
        const auto& slots = MapDataManager::Instance()->GetAllSlots();
        if (slots.empty()) throw rt::Error("The level has no board");
        return *slots[cell % slots.size()];
    }
    static rt::Vec2 OnScreen(const TileSlot& slot) {
        return rt::Camera::Main().WorldToScreen(slot.gameObject().position());
    }

    void Frames(int count) {
        for (int frame = 0; frame < count && !Done(); ++frame) {
            runtime_.RunFrame();
            if (Done()) return;
            const int moves = Moves();
            if (moves > lastMoves_) {
                Broken("the moves never grow", rt::Format("{0} -> {1}", lastMoves_, moves));
            }
            lastMoves_ = moves;
        }
    }

    // Until the player may swap, a popup asks something, or the level is over.
    void WaitForTheTurn() {
        for (int frame = 0; !Done() && !test::LevelPlayer::IsPlayersTurn() && !PopupShown();
             ++frame) {
            if (frame == kMostFramesToEndATurn) Broken("every turn ends", test::PictureOfBoard());
            Frames(1);
        }
        if (Done() || !test::LevelPlayer::IsPlayersTurn() || PopupShown()) return;
        std::string faults;
        for (const std::string& fault : devtools::SettledBoardFaults()) faults += fault + "\n";
        Require(faults.empty(), "the board is sound when the player has the turn",
                faults + test::PictureOfBoard());
    }

    rt::Runtime& runtime_;
    const rt::Ref<GameManager> manager_;
    int lastMoves_;
};

// As the game enters a level: with the player's data, a lobby to leave for and the back key.
void Enter(rt::Runtime& runtime, const LevelData& level) {
    RegisterLevelScene();
    RegisterLobbyScene();
    EnsureKeepAliveRoot();
    DataManager::Instance()->InitAllData();
    if (!runtime.RunUntil([] { return DataManager::Instance()->IsReady(); }, 600)) {
        throw rt::Error("The player's data is not ready");
    }
    runtime.RunFrame();
    // Its player has done the levels' tutorials: a shipped one on a fuzzed board is skipped with
    // an error line, as a content fault.
    DataManager::GameInfo().tutorialIngameList.clear();
    GlobalDataStorage::Instance()->loadLevelData = std::make_shared<LevelData>(level);
    SceneController::SwitchScene(EnumSceneNames::Ingame);
    const auto entered = [] { return rt::Scenes::Current().activeName() == "Ingame"; };
    if (!runtime.RunUntil(entered, 600)) throw rt::Error("The level scene never came");
    BackButtonHandler::Instance()->StartBackButtonEvent();
    devtools::BoardWatcher::Install();
    runtime.RunFrame();
    PopupBase* slide = PopupManager::Instance()->GetActivePopup();
    if (!slide) throw rt::Error("The level did not start");
    slide->Close();
}

void Play(FuzzGame& game, const LevelData& level, std::string_view gestures) {
    game.RestartAfresh();
    game.ForgetLines();
    std::string fault;
    try {
        Enter(game.runtime(), level);
        Hand(game.runtime()).Play(gestures);
    } catch (const std::exception& error) {
        fault = error.what();
    }
    RequirePlayedOrRefusedWhole(game, std::move(fault), "any gestures play without an error");
}

}  // namespace
}  // namespace lark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lark::fuzz;
    static FuzzGame& game = *new FuzzGame;  // The shipped block tables, for every input.
    const std::string_view input = Text(data, size);
    const std::size_t end = input.find('\0');
    if (end == std::string_view::npos) return 0;
    const auto level = PlayableLevel(input.substr(0, end));
    if (level) Play(game, *level, input.substr(end + 1));
    return 0;
}
