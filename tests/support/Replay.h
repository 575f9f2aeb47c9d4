#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/level/LevelData.h"

namespace lark::test {

// A recorded level; see tests/board/replays/README.md. Playing and recording need a fresh runtime.
struct Replay {
    // What the game made of the swaps.
    struct Outcome {
        std::vector<std::string> turns;  // The level's start, then one line per swap.
        std::vector<std::string> board;
        int moves = 0;
        int score = 0;
        std::map<std::string, int> goals;
        std::string result;
        // With answers: each popup answered, with the level as it stood, then where the last
        // answer led.
        std::optional<std::vector<std::string>> road;

        void MapFields(platform::json::Fields& fields) {
            JSON_FIELDS(fields, turns, board, moves, score, goals, result, road);
        }
    };

    LevelData level;
    std::uint32_t seed = 1;
    // Played first, and kept by Record: the swap that sets off what the replay is about.
    std::optional<std::vector<std::string>> opening;
    std::vector<std::string> swaps;  // "3_4 3_5": the block of column 3, row 4 goes up.
    // Codes of blocks the level must have made, such as the combination its opening makes.
    std::optional<std::vector<std::string>> makes;
    // What the player taps when a popup waits, in order: "LevelFailSlidePopup: Buy" is the button
    // "Buy" of the popup made from that template. With answers the level is played with the
    // player's data, holding `jewels` when given, and the lobby to leave for; the outcome is taken
    // before the last answer.
    std::optional<std::vector<std::string>> answers;
    std::optional<int> jewels;
    Outcome outcome;

    // `name` is that of a file in tests/board/replays, without ".json". Both throw on failure.
    static Replay Load(const std::string& name);
    void Save(const std::string& name) const;
    static std::vector<std::string> Names();

    Outcome Play(bool watch = true) const;
    // Plays the opening, then the level to its end with random moves and the answers, and
    // replaces the swaps and the outcome.
    void Record();

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, level, seed, opening, swaps, makes, answers, jewels, outcome);
    }
};

}  // namespace lark::test
