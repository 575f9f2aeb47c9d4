#pragma once

#include <array>
#include <optional>
#include <vector>

#include "board/model/MapDataManager.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/Random.h"

namespace lark {

class Block;
class TileSlot;

// A swap worth playing: the block of `sub` goes to `owenr`, where the match forms.
struct MatchingEnableSlotData {
    TileSlot* owenr = nullptr;
    TileSlot* sub = nullptr;
};

// Plays a level by itself, one swap per Check: it finds every swap of two neighbouring blocks that
// would do something, sorts them into classes by what they would make, and plays one of the best
// class, chosen at random, as a player's swap enters the turn. Its choices draw from a stream of
// the run's seed of their own, so the game's chance runs as it would under a finger.
class AutoTestInputController final : public rt::Behaviour {
public:
    // The classes, best first.
    static constexpr int MIX = 0;        // Two special blocks swapped together.
    static constexpr int WILD = 1;       // A line of five or more.
    static constexpr int TNT = 2;        // Crossing lines of three or more.
    static constexpr int ROCKET = 3;     // A line of four.
    static constexpr int BOOMERANG = 4;  // A 2x2 square.
    static constexpr int BASIC = 5;      // A line of three.
    static constexpr int LENGTH = 6;

    // With it, Update calls Check at each of the player's turns.
    bool autoPlay = false;

    // Plays one swap when there is one; true in every case.
    bool Check();
    // Rebuilds the table of swaps by class, and leaves the board as it was.
    void FindSwaps();
    // Whether both slots hold a block that may be swapped.
    static bool IsSwapEnable(const TileSlot* first, const TileSlot* second);
    // The player may swap: the turn is over, the input waits for a swap, the level is on and no
    // popup is up.
    static bool IsPlayersTurn();

    // What the last Check found, by class.
    const std::array<std::vector<MatchingEnableSlotData>, LENGTH>& allMatchingEnableSlots() const {
        return _allMatchingEnableSlots;
    }
    // The swap the last Check played, if it found one.
    const std::optional<MatchingEnableSlotData>& lastSwap() const { return lastSwap_; }
    int swapsPlayed() const { return swapsPlayed_; }

private:
    void Update() override;

    void CheckPair(TileSlot* first, TileSlot* second);
    void CheckMatch(TileSlot& key, TileSlot& partner);
    // How many neighbours in a row from `key`, one step (dCol, dRow) at a time, match its block.
    int RunFrom(const TileSlot& key, int dCol, int dRow, std::vector<Block*>& blocks) const;
    bool Is2By2(TileSlot& key);
    void Play(const MatchingEnableSlotData& swap);

    static void Exchange(TileSlot& first, TileSlot& second);

    std::array<std::vector<MatchingEnableSlotData>, LENGTH> _allMatchingEnableSlots;
    MapDataManager* _mapDataManager = nullptr;
    std::vector<Block*> _rowCheckList;
    std::vector<Block*> _colCheckList;
    SlotList checkedTileFor2by2;
    std::optional<rt::SeededRandom> random_;
    std::optional<MatchingEnableSlotData> lastSwap_;
    int swapsPlayed_ = 0;
};

}  // namespace lark
