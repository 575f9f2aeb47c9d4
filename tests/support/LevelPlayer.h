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

// How the player's finger makes a swap.
enum class Gesture { Drag, TapTap };

// Plays a level in the real level scene, one whole turn at a time. It needs a running rt::Runtime
// and nothing of the test framework. A turn that never ends throws.
class LevelPlayer : public rt::Object {
public:
    // Loads the scene; nothing of the level has started yet. With `watch`, a broken board invariant
    // is an error line, at any moment and at the end of each turn.
    explicit LevelPlayer(const LevelData& level, bool watch = true);

    // Taps the start slide away and waits until the player may swap, or the level is over.
    void Begin();
    // Makes the gesture through the real pointer input and returns at the same point. False when
    // the input took no swap (a block that cannot move, say).
    bool Play(Swap swap, Gesture gesture = Gesture::Drag);

    // Won (after the finale), out of moves, or given up for want of a move.
    static bool IsOver();
    static bool IsPlayersTurn();
    static std::vector<Swap> Moves();
    // One of the moves, in either direction. The game's own source of chance is left alone.
    static Swap RandomMove(rt::RandomSource& random);
    // Any two neighbouring slots, as a player may try them: refused and matchless swaps included.
    static Swap RandomSwap(rt::RandomSource& random);
    static Gesture RandomGesture(rt::RandomSource& random);

    // The steps since the last call, such as "MATCHING SPECIAL_BLOCK_MAKE DROP SHUFFLE".
    std::string TakeSteps();

private:
    void FinishTurn() const;

    bool watch_;
    std::string steps_;
    int matchings_ = 0;
};

// The levels of the shipped store.
std::vector<LevelData> ShippedLevels();

}  // namespace lark::test
