#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace lark::devtools {

// `larkspire --autoplay N`: level N played `games` times by the automatic player, game i on seed
// `seed` + i - 1, in `jobs` processes of this executable.
struct AutoPlayCommand {
    int level = 1;
    int games = 1;
    std::uint64_t seed = 1;
    int jobs = 1;
    std::string toolsServer;  // Empty: the level from the shipped store.
    std::filesystem::path assets;
};

// Prints a line per game in seed order and a summary line, and nothing else, on stdout:
//
//     game=3 seed=3 result=win moves=17 score=215400 stars=2
//     summary level=5 games=100 wins=83 win_rate=0.830
//
// Answers the process's exit status: 0, or 1 after a game that ended in an error (an error line,
// an exception, a broken board invariant, a worker that died) or a level that is not there.
int RunAutoPlay(const AutoPlayCommand& command);

}  // namespace lark::devtools
