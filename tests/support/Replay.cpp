#include "tests/support/Replay.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/model/IngameDataStorage.h"
#include "board/result/LevelResultChecker.h"
#include "board/result/ScoreController.h"
#include "platform/files/Files.h"
#include "runtime/core/Error.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "tests/support/BoardPicture.h"
#include "tests/support/LevelPlayer.h"

namespace lark::test {
namespace {

constexpr char kFolder[] = LARKSPIRE_TESTS_DIR "/board/replays";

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

// A level being played, with its outcome so far.
class Session {
public:
    Session(const Replay& replay, bool watch) : player_(replay.level, watch) {
        rt::Runtime::Current().SetRandom(std::make_unique<rt::SeededRandom>(replay.seed));
        player_.Begin();
        NoteTurn();
    }

    void Play(Swap swap) {
        player_.Play(swap);
        NoteTurn();
    }

    Replay::Outcome Finish() {
        std::istringstream picture(PictureOfBoard());
        for (std::string line; std::getline(picture, line);) outcome_.board.push_back(line);
        const IngameDataStorage& level = *IngameDataStorage::Instance();
        outcome_.moves = level.moveCount.Get();
        outcome_.score = ScoreController::Instance()->Score();
        outcome_.goals = {level.collectGoals.begin(), level.collectGoals.end()};
        outcome_.result = NameOf(LevelResultChecker::currentResult);
        return std::move(outcome_);
    }

private:
    void NoteTurn() {
        outcome_.turns.push_back(
            rt::Format("frame {0}, score {1}: {2}", rt::Clock::Current().frameCount(),
                       ScoreController::Instance()->Score(), player_.TakeSteps()));
    }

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
    // A game that has gone astray stops with an error line, and its turns so far show where.
    rt::Guarded([&] {
        for (const std::string& swap : opening.value_or(std::vector<std::string>{})) {
            session.Play(SwapFrom(swap));
        }
        for (const std::string& swap : swaps) session.Play(SwapFrom(swap));
    });
    return session.Finish();
}

void Replay::Record() {
    Session session(*this, true);
    rt::SeededRandom choice(seed);
    swaps.clear();
    for (const std::string& swap : opening.value_or(std::vector<std::string>{})) {
        session.Play(SwapFrom(swap));
    }
    while (!LevelPlayer::IsOver()) {
        const Swap swap = LevelPlayer::RandomMove(choice);
        swaps.push_back(ToText(swap));
        session.Play(swap);
    }
    outcome = session.Finish();
}

}  // namespace lark::test
