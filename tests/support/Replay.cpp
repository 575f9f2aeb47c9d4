#include "tests/support/Replay.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/model/IngameDataStorage.h"
#include "board/result/LevelResultChecker.h"
#include "board/result/ScoreController.h"
#include "data/DataManager.h"
#include "devtools/support/PopupAnswer.h"
#include "framework/popup/PopupBase.h"
#include "framework/popup/PopupManager.h"
#include "framework/scene/KeepAlive.h"
#include "lobby/LobbyScene.h"
#include "platform/files/Files.h"
#include "runtime/core/Error.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Scenes.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LevelPlayer.h"

namespace lark::test {
namespace {

constexpr char kFolder[] = LARKSPIRE_TESTS_DIR "/board/replays";
constexpr int kMaxFramesToAnswer = 3600;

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

    // Taps the answer's button once its popup has shown, noting the level as it stood.
    void Answer(const std::string& text) {
        devtools::AnswerPopup(devtools::PopupAnswer::Parse(text), [this, &text] {
            outcome_.road->push_back(rt::Format("{0} (moves {1}, score {2}, jewels {3})", text,
                                                MovesLeft(), ScoreController::Instance()->Score(),
                                                DataManager::MyInfo().cash));
        });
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
