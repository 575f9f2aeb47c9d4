#pragma once

#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "framework/events/EventDispatcher.h"
#include "runtime/core/Object.h"
#include "runtime/time/Timer.h"
#include "runtime/tween/Tween.h"

namespace lark {

class SpecialBlock;
class TileSlot;

// Coin multipliers by the moves left at the end of a level. Nothing pays them yet.
class FinaleCoinDB {
public:
    FinaleCoinDB();

    // The multiplier for min(moves, 16) times the moves; 0 for no entry.
    float GetCoin(int remainMoves) const;

    std::map<int, float> DicRemainMoveMultiPle;
};

// Cashes in the moves left once the goals are met: the counter runs down while the score climbs,
// each move turns a general block into a rocket, 0.1 s apart, and then all the rockets fire. The
// DROP step that follows brings the turn back to the result check.
class FinaleController final : public EventDispatcher {
public:
    static constexpr char ON_COMPLETE_FINALE[] = "on_complete_finale";
    static constexpr char ON_COMPLETE_FINALE_SKIP[] = "on_complete_finale_skip";
    static constexpr int kCountDownScore = 3000;

    bool IsSkip = false;
    FinaleCoinDB finaleMoveCoinDB;

    void StartFinale();
    // Turns every queued slot at once; a conversion already waiting still comes.
    void SkipFinale();

    // Whether the move counter is still running down.
    bool IsCountingDown() const { return countDown_.IsPlaying(); }
    // Runs the action now, or once the counter has reached 0.
    void AfterCountDown(std::function<void()> action);

    const std::vector<SpecialBlock*>& convertedRockets() const { return convertedRockets_; }

private:
    void DecreaseMove(int moves);
    void PayCountDown(int updates);
    void GetCollectCovertTargetSlots(int moves);
    void RunConvert();
    void ChangeBlock(TileSlot& slot);
    void RunConvertedRockets();
    void FinaleComplete();

    std::deque<TileSlot*> convertTargetSlots_;
    std::vector<SpecialBlock*> convertedRockets_;
    rt::TaskHandle convertTimer_;
    rt::Tween countDown_;
    double countDownStartedAt_ = 0;
    int countDownPaid_ = 0;
    std::vector<std::function<void()>> afterCountDown_;
};

}  // namespace lark
