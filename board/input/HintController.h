#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "board/flow/IController.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/Random.h"

namespace lark {

class Block;
class InputController;
class MoveSearch;
class TileSlot;

// After four idle seconds, shows the best swap on the board: every neighbouring pair that is a
// move is swapped in the model and back, ranked by what it would make, and one of the best pulses.
class HintController final : public rt::Behaviour, public IController {
public:
    static constexpr char HINT_TIMER_NAME[] = "Hint";
    static constexpr float HINT_TIME_DURATION = 4.0f;
    enum Rank { MIX, WILD, TNT, ROCKET, BOOMERANG, BASIC, LENGTH };
    using Targets = std::vector<Block*>;

    InputController* inputController = nullptr;  // Set by the scene.

    void LevelStart() override;
    void LevelFinish() override;

    void StartTimer();
    void StopTimer();
    bool isRunning() const { return isRunning_; }

    // The search, for the current board; each rank's candidates in the order found.
    const std::array<std::vector<Targets>, LENGTH>& Check();
    // What swapping the two neighbours would make, best rank first. `moves` was
    // read from the board as it stands, with squares at any corner.
    std::vector<std::pair<Rank, Targets>> Grade(const MoveSearch& moves, TileSlot* first,
                                                TileSlot* second);
    // One of the candidates of the best rank, or nothing.
    std::optional<Targets> GetHintTargets();
    void CheckHint();

private:
    void OnTimerTick(float remaining);
    void CheckPair(const MoveSearch& moves, TileSlot* first, TileSlot* second);
    void MatchingCheck(TileSlot& slot);
    bool Is2By2Matching(TileSlot& slot);
    void PlayHintEffect(const Targets& targets);

    std::array<std::vector<Targets>, LENGTH> _allHintEnableSlots;
    Targets _rowCheckList;
    Targets _colCheckList;
    std::vector<TileSlot*> checkedTileFor2by2;
    bool isRunning_ = false;
    // Hints draw from a stream of their own, so the board's draws do not depend on idle time.
    std::optional<rt::SeededRandom> random_;
};

}  // namespace lark
