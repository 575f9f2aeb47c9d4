/*
 * Plays one automatic game from a new player's empty folders to a result. PlayAutoGame sets up the
 * folders, a seeded runtime, a fixed date and the screen size; Game then loads the data, enters
 * the level scene and runs it frame by frame. After each frame Step answers a popup, lets the
 * automatic player move or does nothing. Errors travel through the log: code that finds a fault
 * writes an error line, and ErrorWatch, which listens all the while, turns the game's result into
 * "error".
 */
#include "devtools/autoplay/AutoPlayGame.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "board/LevelScene.h"
#include "board/flow/GameManager.h"
#include "board/model/IngameDataStorage.h"
#include "board/result/ScoreController.h"
#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/level/GameLevelDataContainer.h"
#include "devtools/autoplay/AutoTestInputController.h"
#include "devtools/support/BoardInvariants.h"
#include "devtools/support/PopupAnswer.h"
#include "framework/popup/PopupBase.h"
#include "framework/popup/PopupManager.h"
#include "framework/scene/KeepAlive.h"
#include "lobby/LobbyScene.h"
#include "net/NetworkDefines.h"
#include "runtime/core/Error.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Scenes.h"
#include "runtime/render/Screen.h"
#include "runtime/time/Clock.h"

namespace lark::devtools {
namespace {

namespace fs = std::filesystem;

// Frames, not seconds, so that the wait does not depend on the speed of the machine.
constexpr int kMaxFramesToLoad = 3600;
// A game that has not ended after this much game time has gone astray: an hour.
constexpr int kMaxFrames = 60 * 60 * 60;
constexpr const char* kDecline = "No thanks";

// Every game starts on the same day, so that nothing of the calendar tells two runs apart.
rt::Clock::UtcTime StartMoment() {
    using namespace std::chrono;
    return sys_days(2025y / March / 1) + 12h;
}

// A folder of the game's own, removed with everything in it when the game ends.
class GameFolders {
public:
    GameFolders() {
        // mkdtemp replaces the X's in place, hence the writable string. It makes a new folder each
        // time, so games in parallel processes do not share one.
        std::string pattern = (ScratchFolder() / "larkspire-autoplay-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            throw rt::Error(
                rt::Format("Cannot make a folder for a game in {0}", ScratchFolder().string()));
        }
        root_ = pattern;
    }
    ~GameFolders() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    GameFolders(const GameFolders&) = delete;
    GameFolders& operator=(const GameFolders&) = delete;

    rt::Folders For(const fs::path& assets) const {
        return {root_ / "persistent", root_ / "cache", assets};
    }

private:
    fs::path root_;
};

// Notes the first error line of the game.
class ErrorWatch : public rt::Object {
public:
    // The log stream holds a pointer to this object, so the destructor must take the same handler
    // off again.
    ErrorWatch() { rt::LogStream().Add({this, &ErrorWatch::OnLog}); }
    ~ErrorWatch() override { rt::LogStream().Remove({this, &ErrorWatch::OnLog}); }

    bool any() const { return count_ > 0; }

private:
    void OnLog(const rt::LogEntry& entry) {
        if (entry.type >= rt::LogType::Error) ++count_;
    }

    int count_ = 0;
};

// A new player's: every tutorial done.
void FinishTutorials() {
    DataManager::UserInfo().tutorialProgressList.clear();
    // And the levels' own: every level starts in input DEFAULT.
    DataManager::GameInfo().tutorialIngameList.clear();
}

// The fetched level goes into the level cache, as the tools server's reply does in the game.
std::shared_ptr<LevelData> LevelRecord(const AutoPlayGame& game) {
    GameLevelDataContainer& store = DataManager::LevelData();
    if (!game.fetched) return store.GetLevelData(game.level);
    // The game gets a copy: the fetched record is const and shared by the games of a batch, so
    // nothing one game does to its level reaches the next.
    store.UpdateLevelData(std::make_shared<LevelData>(*game.fetched));
    return store.lastDownloadedLevelData;
}

bool IsShown(const PopupBase& popup, std::string_view templateName) {
    return popup.gameObject().name.starts_with(templateName);
}

// Runs inside the current runtime and keeps a reference to the request, so both must outlive it.
class Game {
public:
    explicit Game(const AutoPlayGame& game) : game_(game) {}

    AutoPlayOutcome Play() {
        rt::Guarded([this] { PlayToTheEnd(); });
        // Comes after the play, so an error line overrides even a win that End has already noted.
        if (errors_.any()) outcome_.result = "error";
        outcome_.turns = player_ ? player_->swapsPlayed() : 0;
        outcome_.gameSeconds = rt::Clock::Current().time();
        return outcome_;
    }

private:
    void PlayToTheEnd() {
        rt::Runtime& runtime = rt::Runtime::Current();
        // The scenes must be registered before LoadNow asks for one by name.
        RegisterLevelScene();
        RegisterLobbyScene();
        EnsureKeepAliveRoot();
        DataManager::Instance()->InitAllData();
        if (!runtime.RunUntil([] { return DataManager::Instance()->IsReady(); },
                              kMaxFramesToLoad)) {
            throw rt::Error("The player's data did not load");
        }
        FinishTutorials();
        const std::shared_ptr<LevelData> level = LevelRecord(game_);
        if (!level) return;  // An error line says why.
        // The hand-over record must be in place before the scene loads.
        GlobalDataStorage::Instance()->loadLevelData = level;
        rt::Scenes::Current().LoadNow("Ingame");
        BoardWatcher::Install();
        player_ = rt::Ref<AutoTestInputController>(
            &rt::GameObject::Create("AutoPlayer").Add<AutoTestInputController>());

        for (int frame = 0; frame < kMaxFrames && !errors_.any(); ++frame) {
            runtime.RunFrame();
            // Errors are looked at again after the frame, so that Step does not act on a board
            // that has just failed.
            if (errors_.any() || Step()) return;
        }
        // Reached without an error only when the frames have run out; this line then makes the
        // result "error".
        if (!errors_.any())
            rt::LogError("Level {0} on seed {1} never ended", game_.level, game_.seed);
    }

    // Answers what waits after a frame; true once the game has a result.
    bool Step() {
        const IngameDataStorage* level = IngameDataStorage::Instance();
        if (!level) return false;
        // Popups come before the turn: while one is active, neither the board check nor the player
        // runs.
        if (PopupBase* popup = PopupManager::Instance()->GetActivePopup()) return Answer(*popup);
        if (!AutoTestInputController::IsPlayersTurn()) return false;

        // Taken at the first turn, before any swap. The test is for a missing value, not for a
        // count of 0.
        if (!startMoves_) startMoves_ = level->moveCount.Get();
        for (const std::string& fault : SettledBoardFaults()) rt::LogError("{0}", fault);
        player_->Check();
        // No swap after Check, on the player's own turn, means that it found none to make.
        if (player_->lastSwap()) return false;
        return End("stuck");
    }

    // The success and restart popups end the game. An offer is declined, and the game runs on
    // until one of those two appears.
    bool Answer(PopupBase& popup) {
        if (IsShown(popup, "LevelSuccessSlidePopUp")) return End("win");
        if (IsShown(popup, "PopUpLevelRestart")) return End("loss");
        for (const char* offer : {"LevelFailSlidePopup", "PopUpIngameMoveRewardAD"}) {
            if (!IsShown(popup, offer)) continue;
            AnswerPopup({offer, kDecline});  // The popup is gone after it.
            break;
        }
        return false;
    }

    bool End(const char* result) {
        const IngameDataStorage& level = *IngameDataStorage::Instance();
        const bool won = std::string_view(result) == "win";
        // A win counts from the moves left before the finale, so that moves used up by the finale
        // are not charged to the player. With 20 at the start and 3 left, 17 were spent; a game
        // that ends before the first turn gives 0.
        const int left = won ? level.moveCountBeforeFinale : level.moveCount.Get();
        const ScoreController& score = *ScoreController::Instance();
        outcome_ = {result, startMoves_.value_or(left) - left, score.Score(), score.StarPoint()};
        return true;
    }

    const AutoPlayGame& game_;
    ErrorWatch errors_;
    rt::Ref<AutoTestInputController> player_;
    std::optional<int> startMoves_;
    // Starts as "error", so a game cut short before End needs no result of its own.
    AutoPlayOutcome outcome_{.result = "error"};
};

}  // namespace

// Prefers /dev/shm, which is held in memory, if it can be written to; an empty TMPDIR counts as
// unset.
fs::path ScratchFolder() {
    std::error_code error;
    if (fs::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    const char* temporary = std::getenv("TMPDIR");
    return temporary && *temporary ? fs::path(temporary) : fs::temp_directory_path(error);
}

AutoPlayOutcome PlayAutoGame(const AutoPlayGame& game) {
    // Declared first so that it goes last: the Game ends, then the runtime, and only then are the
    // folders removed.
    const GameFolders folders;
    rt::Runtime runtime({.seed = game.seed, .folders = folders.For(game.assets)});
    runtime.clock().SetUtcNow(StartMoment());
    rt::Screen::Current().Resize(rt::Screen::kDefaultWidth, rt::Screen::kDefaultHeight);
    NetworkDefines::NET_SERVER_ADDR = "";  // Always offline.
    return Game(game).Play();
}

}  // namespace lark::devtools
