#include "tests/support/Replay.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/flow/GameManager.h"
#include "board/model/IngameDataStorage.h"
#include "board/result/LevelResultChecker.h"
#include "board/result/ScoreController.h"
#include "data/DataManager.h"
#include "framework/popup/PopupBase.h"
#include "framework/popup/PopupManager.h"
#include "framework/scene/KeepAlive.h"
#include "lobby/LobbyScene.h"
#include "platform/files/Files.h"
#include "runtime/core/Error.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Scenes.h"
#include "runtime/input/Input.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Layout.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LevelPlayer.h"

namespace lark::test {
namespace {

constexpr char kFolder[] = LARKSPIRE_TESTS_DIR "/board/replays";
constexpr int kMaxFramesToAnswer = 3600;
constexpr int kStaysFrames = 60;  // A second: long enough for a popup the tap opened to show.
// Popups take taps once they have slid in.
constexpr double kSlideInSeconds = 1;

std::filesystem::path PathOf(const std::string& name) {
    return std::filesystem::path(kFolder) / (name + ".json");
}

std::string ToText(Swap swap) {
    return rt::Format("{0}_{1} {2}_{3}", swap.from.col, swap.from.row, swap.to.col, swap.to.row);
}

Swap SwapFrom(const std::string& text) {
    Swap swap;
    if (std::sscanf(text.c_str(), "%d_%d %d_%d", &swap.from.col, &swap.from.row, &swap.to.col,
                    &swap.to.row) != 4) {
        throw rt::Error("Not a swap: " + text);
    }
    return swap;
}

struct Answer {
    std::string popup;
    std::string button;
    bool stays = false;  // The tap changes nothing on the screen (", stays").
};

Answer AnswerFrom(const std::string& text) {
    constexpr std::string_view kStays = ", stays";
    const std::size_t colon = text.find(": ");
    if (colon == std::string::npos) throw rt::Error("Not an answer: " + text);
    Answer answer{text.substr(0, colon), text.substr(colon + 2)};
    if (answer.button.ends_with(kStays)) {
        answer.button.resize(answer.button.size() - kStays.size());
        answer.stays = true;
    }
    return answer;
}

// A level that answers popups is played as the game plays it: with the player's data, which must
// be loaded before the level scene starts, and the scene switching that leads to the lobby.
bool LoadPlayerData(const Replay& replay) {
    if (!replay.answers) return false;
    RegisterLobbyScene();
    EnsureKeepAliveRoot();
    DataManager::Instance()->InitAllData();
    if (!rt::Runtime::Current().RunUntil([] { return DataManager::Instance()->IsReady(); },
                                         kMaxFramesToAnswer)) {
        throw rt::Error("The player's data did not load");
    }
    // Its player has done the levels' tutorials, which would hold the level's first moves.
    DataManager::GameInfo().tutorialIngameList.clear();
    if (replay.jewels) DataManager::MyInfo().cash = *replay.jewels;
    return true;
}

// A level being played, with its outcome so far.
class Session {
public:
    Session(const Replay& replay, bool watch)
        : answersPopups_(LoadPlayerData(replay)), player_(replay.level, watch) {
        rt::Runtime::Current().SetRandom(std::make_unique<rt::SeededRandom>(replay.seed));
        player_.Begin();
        NoteTurn();
        if (answersPopups_) outcome_.road.emplace();
    }

    void Play(Swap swap) {
        player_.Play(swap);
        NoteTurn();
    }

    // Waits for the popup, taps its button as a finger would, and returns once the player may
    // swap, another popup waits, or the level scene has been left or loaded anew.
    void Answer(const std::string& text) {
        const auto answer = AnswerFrom(text);
        const std::string& popupName = answer.popup;
        const std::string& buttonName = answer.button;
        rt::Runtime& runtime = rt::Runtime::Current();
        const auto shown = [&popupName] {
            const PopupBase* popup = PopupManager::Instance()->GetActivePopup();
            return popup && popup->gameObject().name.starts_with(popupName);
        };
        if (!runtime.RunUntil(shown, kMaxFramesToAnswer)) {
            const PopupBase* active = PopupManager::Instance()->GetActivePopup();
            throw rt::Error(rt::Format("{0} never opened; {1} waits, after {2} answers", popupName,
                                       active ? active->gameObject().name : "nothing",
                                       outcome_.road->size()));
        }
        PopupBase* popup = PopupManager::Instance()->GetActivePopup();
        const rt::GameObject* button = popup->gameObject().FindChild(buttonName);
        const rt::Button* tappable = button ? button->Get<rt::Button>() : nullptr;
        if (!tappable) throw rt::Error(rt::Format("{0} has no {1} to tap", popupName, buttonName));
        // The buttons take taps once the popup has slid in, after the one it covers slid out.
        const double slidIn = rt::Clock::Current().time() + kSlideInSeconds;
        if (!runtime.RunUntil(
                [&] {
                    return rt::Clock::Current().time() >= slidIn && tappable->IsActiveAndEnabled();
                },
                kMaxFramesToAnswer)) {
            throw rt::Error(rt::Format("{0} of {1} never took taps", buttonName, popupName));
        }
        outcome_.road->push_back(rt::Format("{0} (moves {1}, score {2}, jewels {3})", text,
                                            MovesLeft(), ScoreController::Instance()->Score(),
                                            DataManager::MyInfo().cash));
        const GameManager* level = GameManager::Instance();
        rt::Input::Current().Tap(rt::UiScreenPosition(*button));
        if (answer.stays) {
            runtime.RunFrames(kStaysFrames);
            if (PopupManager::Instance()->GetActivePopup() != popup) {
                throw rt::Error(rt::Format("{0} did not stay", text));
            }
            NoteTurn();
            return;
        }
        const auto settled = [level, popup] {
            const GameManager* now = GameManager::Instance();
            if (now != level) return now || rt::Scenes::Current().activeName() != "Ingame";
            const PopupBase* active = PopupManager::Instance()->GetActivePopup();
            return (active && active != popup) || (!active && LevelPlayer::IsPlayersTurn());
        };
        if (!runtime.RunUntil(settled, kMaxFramesToAnswer)) {
            const PopupBase* active = PopupManager::Instance()->GetActivePopup();
            throw rt::Error(rt::Format("{0} led nowhere; {1} waits", text,
                                       active ? active->gameObject().name : "nothing"));
        }
        NoteTurn();
    }

    // Where the last answer led: a level scene is noted once its start slide is up.
    void NoteEnd() {
        const std::string scene(rt::Scenes::Current().activeName());
        if (!IngameDataStorage::Instance()) {
            outcome_.road->push_back("then " + scene);
            return;
        }
        if (!rt::Runtime::Current().RunUntil(
                [] { return PopupManager::Instance()->GetActivePopup() != nullptr; },
                kMaxFramesToAnswer)) {
            throw rt::Error("The level started anew without its start slide");
        }
        outcome_.road->push_back(rt::Format("then {0}, level {1}, moves {2}", scene,
                                            IngameDataStorage::Instance()->loadedLevelData->gid,
                                            MovesLeft()));
    }

    Replay::Outcome Finish() {
        std::istringstream picture(PictureOfBoard());
        outcome_.board.clear();
        for (std::string line; std::getline(picture, line);) outcome_.board.push_back(line);
        const IngameDataStorage& level = *IngameDataStorage::Instance();
        outcome_.moves = level.moveCount.Get();
        outcome_.score = ScoreController::Instance()->Score();
        outcome_.goals = {level.collectGoals.begin(), level.collectGoals.end()};
        outcome_.result = NameOf(LevelResultChecker::currentResult);
        return outcome_;
    }

    // The level as it stands, then, with a last answer, the turns and the road to where it led:
    // the answer may leave the level.
    Replay::Outcome FinishWith(const std::string* lastAnswer) {
        Replay::Outcome outcome = Finish();
        if (!lastAnswer) return outcome;
        Answer(*lastAnswer);
        NoteEnd();
        outcome.turns = std::move(outcome_.turns);
        outcome.road = std::move(outcome_.road);
        return outcome;
    }

private:
    static int MovesLeft() { return IngameDataStorage::Instance()->moveCount.Get(); }

    void NoteTurn() {
        // Out of the level, as after an answer that leads to the lobby, nothing scores.
        const ScoreController* score = ScoreController::Instance();
        outcome_.turns.push_back(rt::Format("frame {0}, score {1}: {2}",
                                            rt::Clock::Current().frameCount(),
                                            score ? score->Score() : 0, player_.TakeSteps()));
    }

    bool answersPopups_;
    LevelPlayer player_;
    Replay::Outcome outcome_;
};

}  // namespace

Replay Replay::Load(const std::string& name) {
    const auto text = platform::ReadFile(PathOf(name));
    if (!text) throw rt::Error(text.error());
    auto replay = platform::json::Read<Replay>(*text);
    if (!replay) throw rt::Error(name + ": " + replay.error());
    return std::move(*replay);
}

void Replay::Save(const std::string& name) const {
    const std::string text = nlohmann::ordered_json::parse(platform::json::Write(*this)).dump(2);
    const platform::Status saved = platform::WriteFileWhole(PathOf(name), text + '\n');
    if (!saved) throw rt::Error(saved.error());
}

std::vector<std::string> Replay::Names() {
    std::vector<std::string> names;
    for (const auto& file : std::filesystem::directory_iterator(kFolder)) {
        if (file.path().extension() == ".json") names.push_back(file.path().stem());
    }
    std::ranges::sort(names);
    return names;
}

Replay::Outcome Replay::Play(bool watch) const {
    Session session(*this, watch);
    const std::vector<std::string> toAnswer = answers.value_or(std::vector<std::string>{});
    std::size_t answered = 0;
    // Popups are answered whenever the player may not swap; the last answer waits for the end.
    const auto answerWaiting = [&] {
        while (!LevelPlayer::IsPlayersTurn() && answered + 1 < toAnswer.size()) {
            session.Answer(toAnswer[answered++]);
        }
    };
    std::optional<Replay::Outcome> outcome;
    // A game that has gone astray stops with an error line, and its turns so far show where.
    rt::Guarded([&] {
        for (const std::string& swap : opening.value_or(std::vector<std::string>{})) {
            session.Play(SwapFrom(swap));
        }
        for (const std::string& swap : swaps) {
            answerWaiting();
            session.Play(SwapFrom(swap));
        }
        answerWaiting();
        const std::string* last = answered < toAnswer.size() ? &toAnswer[answered++] : nullptr;
        outcome = session.FinishWith(last);
        if (answered < toAnswer.size())
            rt::LogError("{0} answers left", toAnswer.size() - answered);
    });
    return outcome ? std::move(*outcome) : session.Finish();
}

void Replay::Record() {
    Session session(*this, true);
    rt::SeededRandom choice(seed);
    swaps.clear();
    for (const std::string& swap : opening.value_or(std::vector<std::string>{})) {
        session.Play(SwapFrom(swap));
    }
    const std::vector<std::string> toAnswer = answers.value_or(std::vector<std::string>{});
    std::size_t answered = 0;
    while (true) {
        if (LevelPlayer::IsPlayersTurn()) {
            const Swap swap = LevelPlayer::RandomMove(choice);
            swaps.push_back(ToText(swap));
            session.Play(swap);
        } else if (answered + 1 < toAnswer.size()) {
            session.Answer(toAnswer[answered++]);
        } else {
            break;
        }
    }
    outcome = session.FinishWith(answered < toAnswer.size() ? &toAnswer[answered] : nullptr);
}

}  // namespace lark::test
