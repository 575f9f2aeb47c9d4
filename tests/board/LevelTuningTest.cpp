// The tuning command for the shipped levels: random-move games on each level, their win rate and
// the stars their winning scores suggest. It runs only when asked, best in the release preset:
//
//     LARKSPIRE_TUNE=1 LARKSPIRE_TUNE_LEVELS=21-40 LARKSPIRE_TUNE_GAMES=40
//         build/release/tests/board_tests --gtest_filter='LevelTuning*'
//
// LARKSPIRE_TUNE_FILE reads the levels from another level store; LARKSPIRE_TUNE_OUT writes the
// table there as tab-separated lines as well. LARKSPIRE_TUNE_MOVES plays every level with that many
// moves instead of its own; the last column, the moves each won game took, then tells how many
// moves give a level the win rate it should have.

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>

#include "board/model/IngameDataStorage.h"
#include "board/result/ScoreController.h"
#include "data/level/GameLevelDataContainer.h"
#include "data/level/LevelLayout.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "runtime/core/Format.h"
#include "tests/support/LevelPlayer.h"
#include "tests/support/RuntimeTest.h"

namespace lark::test {
namespace {

int SettingOr(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : fallback;
}

// What one piece of each goal scores by itself; 0 where the goal scores nothing.
int GoalPieceScore(const std::string& code) {
    if (code.size() == 2 && code[0] == 'b') {
        return GameDefine::GENERAL_BLOCK_GOAL_SCORE + GameDefine::BRING_DOWN_SCORE;
    }
    const std::map<std::string, int> scores = {
        {"ot", GameDefine::WOOD_SCORE + GameDefine::BRING_DOWN_SCORE},
        {"ocu", GameDefine::DOTORI_SCORE + GameDefine::BRING_DOWN_SCORE},
        {"och", GameDefine::BRING_DOWN_SCORE},
        {"brf", GameDefine::BRING_DOWN_SCORE},
        {"oro", GameDefine::ROPE_SCORE},
        {"tsf1g", GameDefine::TILE_HIDDEN_OBJECT_SCORE},
        {"tsf2g", GameDefine::TILE_HIDDEN_OBJECT_SCORE},
    };
    const auto found = scores.find(code);
    return found == scores.end() ? 0 : found->second;
}

struct Outcome {
    bool won = false;
    int score = 0;
    int left = 0;       // Goal pieces still missing.
    int movesLeft = 0;  // Of a won game.
};

class LevelTuningTest : public RuntimeTest {
protected:
    Outcome PlayOnce(const LevelData& level, unsigned seed) {
        config.seed = seed;
        Restart();
        rt::SeededRandom choice(seed);
        LevelPlayer player(level, /*watch=*/false);
        player.Begin();
        while (!player.IsOver()) player.Play(player.RandomMove(choice));
        int left = 0;
        for (const auto& goal : IngameDataStorage::Instance()->collectGoals) {
            left += std::max(goal.second, 0);
        }
        TakeErrors();
        return {left == 0, ScoreController::Instance()->Score(), left,
                IngameDataStorage::Instance()->moveCount.Get()};
    }
};

std::vector<LevelData> LevelsToTune() {
    if (const char* file = std::getenv("LARKSPIRE_TUNE_FILE")) {
        const auto text = platform::ReadFile(file);
        GameLevelDataContainer store;
        if (!text || !platform::json::ReadInto(*text, store)) return {};
        std::vector<LevelData> levels;
        for (const auto& level : store.levelDataList) levels.push_back(*level);
        return levels;
    }
    return ShippedLevels();
}

TEST_F(LevelTuningTest, PrintsWinRatesAndSuggestedStars) {
    if (!std::getenv("LARKSPIRE_TUNE")) GTEST_SKIP() << "LARKSPIRE_TUNE is not set";
    const int games = SettingOr("LARKSPIRE_TUNE_GAMES", 40);
    int first = 1, last = 999;
    if (const char* range = std::getenv("LARKSPIRE_TUNE_LEVELS")) {
        std::sscanf(range, "%d-%d", &first, &last);
    }
    std::ofstream out;
    if (const char* path = std::getenv("LARKSPIRE_TUNE_OUT")) out.open(path);

    std::cout << "level mode moves won% star1 star2 star3 first-win left moves-left moves-taken\n";
    const int moves = SettingOr("LARKSPIRE_TUNE_MOVES", 0);
    for (LevelData level : LevelsToTune()) {
        if (level.gid < first || level.gid > last) continue;
        if (moves > 0) level.move = moves;
        std::vector<int> winning;
        int firstWin = -1;
        int left = 0;
        std::vector<int> movesLeft;
        for (int game = 0; game < games; ++game) {
            const Outcome outcome = PlayOnce(level, 1000 * level.gid + game);
            left += outcome.left;
            if (!outcome.won) continue;
            movesLeft.push_back(outcome.movesLeft);
            winning.push_back(outcome.score);
            if (firstWin < 0) firstWin = game;
        }
        std::ranges::sort(winning);
        std::ranges::sort(movesLeft);
        const int medianMovesLeft = movesLeft.empty() ? -1 : movesLeft[movesLeft.size() / 2];
        std::string taken;
        for (auto left = movesLeft.rbegin(); left != movesLeft.rend(); ++left) {
            if (!taken.empty()) taken += ',';
            taken += std::to_string(level.move - *left);
        }
        int goalsAlone = 0;
        if (const auto layout = LevelLayout::Parse(level)) {
            for (const auto& goal : layout->goals) {
                goalsAlone += goal.count * GoalPieceScore(goal.code);
            }
        }
        const auto percentile = [&](int percent) {
            return winning.empty() ? 0 : winning[(winning.size() - 1) * percent / 100];
        };
        const int lowest = winning.empty() ? 0 : winning.front();
        const int star1 = std::max(1, goalsAlone > 0 ? std::min(goalsAlone, lowest) : lowest);
        const int star2 = std::max(percentile(25), star1 + 1);
        const int star3 = std::max(percentile(75), star2 + 1);
        const int wonPercent = static_cast<int>(100 * winning.size() / std::max(games, 1));
        const std::string line =
            rt::Format("{0}\t{1}\t{2}\t{3}\t{4}\t{5}\t{6}\t{7}\t{8}\t{9}\t{10}", level.gid,
                       level.game_mode, level.move, wonPercent, star1, star2, star3, firstWin,
                       left / std::max(games, 1), medianMovesLeft, taken);
        std::cout << line << std::endl;
        if (out) out << line << '\n';
    }
}

}  // namespace
}  // namespace lark::test
