#pragma once

#include <string>
#include <vector>

#include "board/model/BoardTypes.h"
#include "data/level/LevelData.h"
#include "runtime/core/Object.h"
#include "runtime/core/Random.h"

namespace lark::test {

struct Swap {
    Coordi from;
    Coordi to;
};

// Plays a level in the real level scene, one whole turn at a time. It needs a running rt::Runtime
// and nothing of the test framework. A turn that never ends throws.
class LevelPlayer : public rt::Object {
public:
    // Loads the scene; nothing of the level has started yet. With `watch`, a broken board invariant
    // is an error line, at any moment and at the end of each turn.
    explicit LevelPlayer(const LevelData& level, bool watch = true);

    // Taps the start slide away and waits until the player may swap, or the level is over.
    void Begin();
    // Returns at the same point. Throws for a swap that the input refuses.
    void Play(Swap swap);

    // Won (after the finale), out of moves, or given up for want of a move.
    static bool IsOver();
    static bool IsPlayersTurn();
    static std::vector<Swap> Moves();
    // One of the moves, in either direction. The game's own source of chance is left alone.
    static Swap RandomMove(rt::RandomSource& random);

    // The steps since the last call, such as "MATCHING SPECIAL_BLOCK_MAKE DROP SHUFFLE".
    std::string TakeSteps();

private:
    void FinishTurn() const;

    bool watch_;
    std::string steps_;
};

// The levels of the shipped store.
std::vector<LevelData> ShippedLevels();

}  // namespace lark::test
