#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "data/level/LevelData.h"

namespace lark::devtools {

// One game of the automatic player from the command line.
struct AutoPlayGame {
    int level = 1;
    std::uint64_t seed = 1;
    std::filesystem::path assets;  // What ships with the game.
    // A level fetched from the tools server, which the level cache holds in place of its own.
    std::shared_ptr<const LevelData> fetched;
};

struct AutoPlayOutcome {
    std::string result;  // "win", "loss", "stuck" or "error".
    int moves = 0;       // Spent; a win's, to the goals.
    int score = 0;       // After the finale.
    int stars = 0;
    int turns = 0;           // Swaps the player made.
    double gameSeconds = 0;  // On the game's clock.
};

// Plays the game in a runtime of its own, headless on the virtual clock, with folders of its own
// under /dev/shm (else $TMPDIR, else /tmp) that are removed after: a new player whose tutorials are
// all done, the level scene entered with the hand-over record, every popup answered by the pointer.
// An error line, an exception or a broken board invariant makes it an "error", with the line on
// the console. Needs no runtime, and leaves none.
AutoPlayOutcome PlayAutoGame(const AutoPlayGame& game);

// The folder the games' folders go into.
std::filesystem::path ScratchFolder();

}  // namespace lark::devtools
