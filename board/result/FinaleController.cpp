/*
 * Spends the moves left at the end of a level. StartFinale sets off two things side by side: a
 * tween that counts the moves down and pays score, and a chain of timers that turns randomly
 * picked slots into rockets. When the last slot is done the rockets fire, the drop step starts,
 * and ON_COMPLETE_FINALE follows 2 s later. A conversion takes half as long as a move's
 * count-down, so rockets can fire while the counter still runs, and AfterCountDown is there for
 * work that must wait for it.
 */
#include "board/result/FinaleController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "blocks/GeneralBlock.h"
#include "board/flow/DropController.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "board/pieces/SpecialBlock.h"
#include "board/result/ScoreController.h"
#include "data/GameDefine.h"
#include "framework/events/ObserverData.h"
#include "framework/util/CollectionUtil.h"
#include "runtime/core/Format.h"
#include "runtime/time/Clock.h"

namespace lark {
namespace {

constexpr float kSecondsPerMove = 0.2f;
constexpr float kConvertSeconds = 0.1f;
constexpr float kCompleteEventSeconds = 2;
// The highest key in the multiplier table; larger counts use its entry.
constexpr int kMaxTableMoves = 16;
// The count-down pays once per update of a run at this rate, whatever the real frame rate is, so
// a headless or an uncapped run scores as a phone does.
constexpr double kScoredUpdatesPerSecond = 60;

}  // namespace

FinaleCoinDB::FinaleCoinDB()
    : DicRemainMoveMultiPle{{0, 0},      {1, 30},    {2, 28.5f},  {3, 27.1f},  {4, 25.7f},
                            {5, 24.4f},  {6, 23.2f}, {7, 22.1f},  {8, 21},     {9, 19.9f},
                            {10, 18.9f}, {11, 18},   {12, 17.1f}, {13, 16.2f}, {14, 15.4f},
                            {15, 14.6f}, {16, 14}} {}

float FinaleCoinDB::GetCoin(int remainMoves) const {
    const auto entry = DicRemainMoveMultiPle.find(std::min(remainMoves, kMaxTableMoves));
    // The multiplier is capped, the moves are not: 20 moves give 14 * 20 = 280. A negative count
    // finds no entry and gives 0.
    return entry == DicRemainMoveMultiPle.end() ? 0 : entry->second * remainMoves;
}

void FinaleController::StartFinale() {
    // Read once up front, because DecreaseMove drives the counter to 0 while the slot count needs
    // the original number.
    const int moves = IngameDataStorage::Instance()->moveCount.Get();
    DecreaseMove(moves);
    GetCollectCovertTargetSlots(moves);
    RunConvert();
}

void FinaleController::DecreaseMove(int moves) {
    rt::Reactive<int>& moveCount = IngameDataStorage::Instance()->moveCount;
    if (moves <= 0) {
        moveCount.Set(0);
        return;
    }
    const rt::Clock& clock = rt::Clock::Current();
    const float seconds = static_cast<float>(moves) * kSecondsPerMove;
    // The tween runs on scaled time but payment on real time. The lower bound keeps a time scale
    // of 0 from dividing by zero.
    const double realSeconds = seconds / std::max(clock.timeScale, 1e-3f);
    // 10 moves last 2 s and make 120 payments at time scale 1, or 60 at scale 2. The tolerance
    // keeps a rounding error just above a whole number from adding one more.
    const int updates =
        static_cast<int>(std::ceil(realSeconds * kScoredUpdatesPerSecond - rt::kTimeTolerance));
    countDownStartedAt_ = clock.realTimeSinceStartup();
    countDownPaid_ = 0;
    countDown_ =
        rt::tween::Custom(this, seconds, [this, moves, updates, &moveCount](float t) {
            // Rounds to the nearest move: 10 moves a quarter of the way through are 7.5 and show
            // as 8.
            moveCount.Set(static_cast<int>(std::lround(moves * (1 - t))));
            const double elapsed =
                rt::Clock::Current().realTimeSinceStartup() - countDownStartedAt_;
            // Passes the total due so far, so a slow frame catches up on several payments: after
            // 0.5 s it is 30, however many frames were drawn.
            PayCountDown(std::min(
                updates, static_cast<int>(elapsed * kScoredUpdatesPerSecond + rt::kTimeTolerance)));
        }).OnComplete([this, updates, &moveCount] {
            // Tops the payments up to the full number, whichever moment the last update fell on.
            PayCountDown(updates);
            moveCount.Set(0);
            // The list is swapped out first, so an action that adds another does not change the
            // vector being walked.
            for (auto& action : std::exchange(afterCountDown_, {})) action();
        });
}

// `updates` is a running total, not an increment; a value already reached pays nothing.
void FinaleController::PayCountDown(int updates) {
    for (; countDownPaid_ < updates; ++countDownPaid_) {
        ScoreController::Instance()->AddEachScore(kCountDownScore);
    }
}

void FinaleController::AfterCountDown(std::function<void()> action) {
    if (IsCountingDown()) {
        afterCountDown_.push_back(std::move(action));
    } else {
        action();
    }
}

void FinaleController::GetCollectCovertTargetSlots(int moves) {
    std::vector<TileSlot*> candidates;
    for (TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
        const bool openAndEmpty = slot->IsOpen() && slot->IsEmpty();
        // Open empty slots count as well as general blocks. The cast of a null block is null, so a
        // closed empty slot stays out.
        if (openAndEmpty || dynamic_cast<const GeneralBlock*>(slot->getBlock())) {
            candidates.push_back(slot);
        }
    }
    CollectionUtil::Shuffle(candidates);
    // Cutting the shuffled list gives a random pick without repeats: 5 moves and 3 candidates
    // convert 3 slots. A negative count is raised to 0 before it could become a huge unsigned
    // size.
    candidates.resize(std::min(candidates.size(), static_cast<std::size_t>(std::max(moves, 0))));
    convertTargetSlots_.assign(candidates.begin(), candidates.end());
}

void FinaleController::RunConvert() {
    if (convertTargetSlots_.empty()) return RunConvertedRockets();
    TileSlot* slot = convertTargetSlots_.front();
    // Taken off the queue before the timer starts, so SkipFinale cannot convert the waiting slot a
    // second time.
    convertTargetSlots_.pop_front();
    convertTimer_ = rt::After(this, kConvertSeconds, [this, slot] {
        ChangeBlock(*slot);
        RunConvert();
    });
}

void FinaleController::SkipFinale() {
    IsSkip = true;
    // The rockets do not fire from here. The conversion still waiting calls RunConvert, which
    // finds the queue empty and fires them all.
    for (TileSlot* slot : std::exchange(convertTargetSlots_, {})) ChangeBlock(*slot);
}

void FinaleController::ChangeBlock(TileSlot& slot) {
    // Clears the slot before the rocket is added to it.
    slot.DestroyBlock();
    const std::string colour = BlockFactory::Instance()->GetCode();
    const int direction = rt::Random().Range(0, 2);
    // Direction 1 and colour "b3" make "R1_b3", which the factory splits into the kind "R", a
    // direction and a colour.
    Block& rocket = BlockFactory::Instance()->GetBlock(rt::Format("R{0}_{1}", direction, colour));
    slot.AddBlock(rocket);
    if (auto* special = dynamic_cast<SpecialBlock*>(&rocket)) convertedRockets_.push_back(special);
    ScoreController::Instance()->AddEachScore(GameDefine::CREATE_ROCKET_SCORE);
}

void FinaleController::RunConvertedRockets() {
    for (SpecialBlock* rocket : convertedRockets_) rocket->Run();
    FinaleComplete();
}

void FinaleController::FinaleComplete() {
    // The drop starts right after the rockets have been set off; only the event waits.
    DropController::Instance()->execute({});
    rt::After(this, kCompleteEventSeconds, [this] { DispatchEvent(ON_COMPLETE_FINALE); });
}

}  // namespace lark
