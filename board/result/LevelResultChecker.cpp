/*
 * Runs the end of a level as a chain steered by currentResult. The result-check step enters
 * execute, which goes on to the next turn, the finale or the fail road; the finale's count-down
 * comes back through execute into LevelSuccess. LevelSuccess and LevelFail store their result
 * first and leave while goal pieces are flying, and RemoveCollectingEffect calls them again from
 * that stored value. hasActed_ lets one call through per result. After that the popups' closed
 * actions choose the road, and a popup that can't be used falls through to the next step.
 */
#include "board/result/LevelResultChecker.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "blocks/effects/BezierMoveTween.h"
#include "blocks/effects/EffectFactory.h"
#include "board/flow/GameManager.h"
#include "board/input/HintController.h"
#include "board/input/InputController.h"
#include "board/model/IngameDataStorage.h"
#include "board/result/FinaleController.h"
#include "board/result/ResultPopups.h"
#include "board/result/ScoreController.h"
#include "board/setup/BlockBoard.h"
#include "data/DataManager.h"
#include "data/GlobalDataStorage.h"
#include "data/GlobalFunctions.h"
#include "data/Saturate.h"
#include "data/config/GameOptionInfo.h"
#include "data/level/LevelData.h"
#include "framework/events/ObserverData.h"
#include "framework/popup/DefaultPopup.h"
#include "framework/popup/PopupManager.h"
#include "framework/scene/CustomSceneManager.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/audio/Audio.h"
#include "runtime/time/Clock.h"
#include "services/analytics/AppEventManager.h"

namespace lark {
namespace {

constexpr float kPopupDelay = 0.5f;
constexpr float kMoveFlightHeight = 1.5f;
constexpr float kMoveFlightSeconds = 0.8f;
constexpr int kInterstitialLevel = 7;
constexpr int kInterstitialSuccesses = 2;
constexpr int kInterstitialFromLevel = 6;

const LevelData& Level() {
    return *IngameDataStorage::Instance()->loadedLevelData;
}

// The popup's answers, or null where the template builds another kind.
template <class T>
T* Answers(rt::GameObject* popup) {
    // No popup is a quiet null; a popup without a T component is logged, as its template answers
    // in another way. Callers treat both alike and take their fallback.
    if (!popup) return nullptr;
    T* answers = popup->Get<T>();
    if (!answers) rt::LogError("{0} does not answer as the level expects", popup->name);
    return answers;
}

DefaultPopup* ClosingPopup(rt::GameObject* popup) {
    return popup ? popup->Get<DefaultPopup>() : nullptr;
}

}  // namespace

std::string_view NameOf(CURRENT_LEVEL_RESULT result) {
    static constexpr std::array kNames{"DEFAULT", "SUCCESS", "FAIL", "FINALE", "END"};
    // The enum value is the index, so the names must keep the enum's order: FINALE is 3 and finds
    // the fourth name. at() throws std::out_of_range for a value past END.
    return kNames.at(static_cast<std::size_t>(result));
}

bool LevelResultChecker::AreGoalsMet() {
    const IngameDataStorage& level = *IngameDataStorage::Instance();
    // all_of is true for an empty range, so a level without goal blocks counts as met at its first
    // check.
    return std::ranges::all_of(level.goalBlocks, [&level](const auto& goal) {
        return level.IsCollectingCompleteThisBlock(goal.first);
    });
}

// The three results are static and keep their values from one checker to the next, so each new one
// must reset them. A left-over END or level_finish would speak for the level before.
void LevelResultChecker::Awake() {
    instance_ = this;
    level_finish = false;
    isLevelCleared = false;
    currentResult = CURRENT_LEVEL_RESULT::DEFAULT;
}

void LevelResultChecker::LevelStart() {
    GlobalDataStorage::Instance()->canShowInterstitialAD = false;
}

void LevelResultChecker::LevelFinish() {
    level_finish = true;
}

void LevelResultChecker::execute(const ObserverData&) {
    // Tested first, because the goals were already met to get here: going on to AreGoalsMet would
    // start the finale a second time.
    if (currentResult == CURRENT_LEVEL_RESULT::FINALE) {
        // The score of the count-down belongs to the result.
        return finaleController->AfterCountDown([this] { LevelSuccess(); });
    }
    // Goals come before moves, so a last move that completes them wins: with the goals met and 0
    // moves left, this takes the finale.
    if (AreGoalsMet()) {
        Finale();
    } else if (IngameDataStorage::Instance()->moveCount.Get() > 0) {
        NextLogic();
    } else {
        LevelFail();
    }
}

void LevelResultChecker::AddCollectingEffect(rt::GameObject* piece) {
    collectingEffectObject_.push_back(piece);
}

void LevelResultChecker::RemoveCollectingEffect(rt::GameObject* piece) {
    // An unknown piece erases nothing and must not trigger a result. With three pieces in flight,
    // the first two landings stop at the lock; the third empties the list and resumes the waiting
    // SUCCESS or FAIL. In the other states a landing only shortens the list.
    if (std::erase(collectingEffectObject_, piece) == 0 || isLockResultPopUp()) return;
    if (currentResult == CURRENT_LEVEL_RESULT::SUCCESS) LevelSuccess();
    if (currentResult == CURRENT_LEVEL_RESULT::FAIL) LevelFail();
}

void LevelResultChecker::ForceGameOverOnCantShuffle() {
    PopUpAskRestart();
}

void LevelResultChecker::NextLogic() {
    GameManager::Instance()->executeLogic(LOGIC_SEQUENCE::TURNCOMPLETE, {}, true);
}

void LevelResultChecker::Finale() {
    currentResult = CURRENT_LEVEL_RESULT::FINALE;
    IngameDataStorage& level = *IngameDataStorage::Instance();
    // Taken before StartFinale, so it holds the moves left when the goals were met, whatever the
    // finale does to moveCount.
    level.moveCountBeforeFinale = level.moveCount.Get();
    GameManager::Instance()->getController<HintController>()->StopTimer();
    finaleController->StartFinale();
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL_forLevelPlay(Level().gid, false);
}

void LevelResultChecker::LevelSuccess() {
    currentResult = CURRENT_LEVEL_RESULT::SUCCESS;
    // The order of the tests matters: while the lock holds, the exchange is skipped, so hasActed_
    // stays false and the later call from RemoveCollectingEffect can still pass. A repeated call
    // during the popup delay, with currentResult still SUCCESS, stops here.
    if (isLockResultPopUp() || std::exchange(hasActed_, true)) return;
    level_finish = true;
    isLevelCleared = true;
    CheckCanShowInterstitial();

    GameManager& manager = *GameManager::Instance();
    manager.currentState = IN_GAME_STATE::ENDING;
    manager.getController<InputController>()->ChangeState(INPUT_STATE::LOCK);
    BlockBoard::Instance()->MoveOnLevelEnd();

    SaveLevelResultToHistory();
    rt::After(this, kPopupDelay, [this] { ShowLevelSuccessPopUp(); });
}

void LevelResultChecker::CheckCanShowInterstitial() {
    GlobalDataStorage& storage = *GlobalDataStorage::Instance();
    // Counted before the option is read, so wins add up while interstitials are off.
    storage.levelSuccessTotalCount = SaturatingAdd(storage.levelSuccessTotalCount, 1);
    if (!GameOptionInfo::Ad_interstitial_on || !DataManager::HasUserInfo()) return;
    // At least, not exactly: a count that went past 2 while the option was off would never match.
    const bool due = Level().gid == kInterstitialLevel ||
                     (storage.levelSuccessTotalCount >= kInterstitialSuccesses &&
                      DataManager::UserInfo().GetCurrentGameLevel() > kInterstitialFromLevel);
    // On gid 7 the advert is due at any count. Elsewhere a count of 2 with a current level of 7 is
    // due, as 2 >= 2 and 7 > 6; the count then returns to 0 and needs two more wins. If
    // isPaymentUser is not 0, neither the count nor the flag changes here.
    if (due && DataManager::StatisticInfo().isPaymentUser == 0) {
        storage.levelSuccessTotalCount = 0;
        storage.canShowInterstitialAD = true;
    }
}

void LevelResultChecker::SaveLevelResultToHistory() {
    if (!DataManager::Instance()->HasAllData()) return;
    const ScoreController& score = *ScoreController::Instance();
    DataManager::LevelHistoryDataContainer().SaveHistory(
        {.gid = Level().gid, .starPoint = score.StarPoint(), .score = score.Score()});
}

void LevelResultChecker::ShowLevelSuccessPopUp() {
    // From END on, a landing piece no longer calls LevelSuccess.
    currentResult = CURRENT_LEVEL_RESULT::END;
    rt::GameObject* popup =
        PopupManager::Instance()->ShowPopup(&PopupLibrary::LevelSuccessSlidePopUp);
    auto* answers = Answers<ISuccessPopup>(popup);
    DefaultPopup* closing = ClosingPopup(popup);
    // Without a usable popup no closed action will come, so the close is played out here as if
    // Next had not been chosen.
    if (!answers || !closing) return OnCloseLevelSuccess(false);
    answers->SetData(IngameDataStorage::Instance()->loadedLevelData);
    closing->SetPopupClosedAction(
        {this, [this, answers] { OnCloseLevelSuccess(answers->IsNextLevel()); }});
}

void LevelResultChecker::OnCloseLevelSuccess(bool isNext) {
    GameManager::Instance()->currentState = IN_GAME_STATE::ENDING;
    // The choice is acted on in the slide's completion, so the next popup or the finish comes
    // after the board has left.
    BlockBoard::Instance()->MoveOnLevelEnd([this, isNext] {
        if (isNext) return OpenNextLevelStart();
        GameManager::Instance()->LevelFinish(GAME_FINISH_TYPE::DEFAULT);
    });
}

void LevelResultChecker::OpenNextLevelStart() {
    std::shared_ptr<LevelData> next;
    if (DataManager::Instance()->HasAllData()) {
        next = DataManager::LevelData().GetLevelData(DataManager::UserInfo().GetCurrentGameLevel());
    }
    // With no level to offer, no popup is asked for; both lookups below then give null and the
    // level finishes with DEFAULT.
    rt::GameObject* popup =
        next ? PopupManager::Instance()->ShowPopup(&PopupLibrary::LevelStartPopup) : nullptr;
    auto* answers = Answers<ILevelStartPopup>(popup);
    DefaultPopup* closing = ClosingPopup(popup);
    if (!answers || !closing)
        return GameManager::Instance()->LevelFinish(GAME_FINISH_TYPE::DEFAULT);
    answers->SetData(std::move(next));
    closing->SetPopupClosedAction({this, [answers] {
                                       GameManager::Instance()->LevelFinish(
                                           answers->IsLevelStart() ? GAME_FINISH_TYPE::NEXT
                                                                   : GAME_FINISH_TYPE::DEFAULT);
                                   }});
}

void LevelResultChecker::LevelFail() {
    rt::Log("힌트 막을 것");
    // Stored before the lock test, so that the last piece to land finds FAIL and calls back.
    // RecordFail sits behind hasActed_: one record for each running-out, and another if added
    // moves run out too.
    currentResult = CURRENT_LEVEL_RESULT::FAIL;
    if (isLockResultPopUp() || std::exchange(hasActed_, true)) return;
    RecordFail();
    ShowContinuePopUp();
}

void LevelResultChecker::RecordFail() {
    if (CustomSceneManager::IS_FROM_TEST_LOBBY) return;
    // Without user info only the statistic is skipped; both events are still sent.
    if (DataManager::HasUserInfo()) DataManager::StatisticInfo().LevelFail();
    const LevelData& level = Level();
    AppEventManager::AppEvent_INITIAL_LAUNCH_FUNNEL("9998.Level Failed" +
                                                    std::to_string(level.gid));
    const double seconds = rt::Clock::Current().realTimeSinceStartup() - level.startTimeStamp;
    AppEventManager::AppEvent_LEVEL_FAILED(level.gid, level.game_mode, RoundedPlaySeconds(seconds));
}

void LevelResultChecker::ShowContinuePopUp() {
    currentResult = CURRENT_LEVEL_RESULT::END;
    rt::GameObject* popup =
        PopupManager::Instance()->ShowPopup(&PopupLibrary::LevelFailSlidePopup, true);
    auto* answers = Answers<IContinuePopup>(popup);
    DefaultPopup* closing = ClosingPopup(popup);
    if (!answers || !closing) return PopUp3MoveRewardAD();
    closing->SetPopupClosedAction({this, [this, answers] {
                                       if (answers->IsBuy()) {
                                           rt::Audio::Current().Play("qz_sfx_ui_in_moves_add");
                                           PlayAddMoveEffect("FX_IngameItem5Move", kBoughtMoves);
                                       } else {
                                           PopUp3MoveRewardAD();
                                       }
                                   }});
}

void LevelResultChecker::PopUp3MoveRewardAD() {
    // Reads and lowers the flag in one step. The first time it is false, so the advert popup is
    // offered and the flag raised; the next time it is true, so the road goes straight to the
    // restart popup. Bought moves leave the flag alone.
    if (std::exchange(shown3moveAD_, false)) {
        SendFailCount();
        return PopUpAskRestart();
    }
    shown3moveAD_ = true;
    rt::GameObject* popup =
        PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpIngameMoveRewardAD);
    auto* answers = Answers<IMoveRewardPopup>(popup);
    DefaultPopup* closing = ClosingPopup(popup);
    if (!answers || !closing) {
        SendFailCount();
        return PopUpAskRestart();
    }
    closing->SetPopupClosedAction({this, [this, answers] {
                                       if (answers->TakeAdded()) {
                                           PlayAddMoveEffect("FX_IngameItem3Move", kRewardedMoves);
                                       } else {
                                           SendFailCount();
                                           PopUpAskRestart();
                                       }
                                   }});
}

// Once for each running-out that ends at the restart popup.
void LevelResultChecker::SendFailCount() {
    // The flag goes up before the offline test, so one running-out makes one attempt at most,
    // until PlayAddMoveEffect lowers it.
    if (std::exchange(failCountSent_, true) || GlobalFunctions::IsOffline()) return;
    NetworkMessageFunctions::Net_LevelFailCount(Level().gid);
}

// Puts the checker back in play. With hasActed_ still true, the next result would stop at the
// guard in LevelSuccess or LevelFail. The turn goes on from onArrive, when moveCount has already
// been raised.
void LevelResultChecker::PlayAddMoveEffect(const char* effectName, int moves) {
    currentResult = CURRENT_LEVEL_RESULT::DEFAULT;
    hasActed_ = false;
    failCountSent_ = false;
    FlyMovesToCounter(effectName, moves, txtMove, [this] { NextLogic(); });
}

void LevelResultChecker::FlyMovesToCounter(const char* effectName, int moves,
                                           const rt::GameObject* target,
                                           std::function<void()> onArrive) {
    // Shared by the flight and the fallback, so both add the moves before onArrive runs: from 0
    // with 5 moves, the count is 5 by then.
    const auto arrive = [moves, onArrive = std::move(onArrive)] {
        rt::Reactive<int>& count = IngameDataStorage::Instance()->moveCount;
        count.Set(SaturatingAdd(count.Get(), moves));
        if (onArrive) onArrive();
    };
    rt::GameObject* effect =
        EffectFactory::Instance()->PlaceEffect(effectName, BlockBoard::Instance()->gameObject());
    auto* flight = effect ? effect->Get<BezierMoveTween>() : nullptr;
    if (!flight || !target) {
        // An effect that cannot fly still came from the factory and has to go back to it.
        if (effect) EffectFactory::Instance()->ReturnEffect(effect);
        return arrive();
    }
    effect->SetPosition({});
    const rt::Ref<rt::GameObject> held = effect;
    flight->PlayBezier(
        {}, target->position(), kMoveFlightHeight, kMoveFlightSeconds,
        [held, arrive] {
            EffectFactory::Instance()->ReturnEffect(held.get());
            arrive();
        },
        0.5f, true);
}

void LevelResultChecker::PopUpAskRestart() {
    GameManager::Instance()->getController<HintController>()->StopTimer();
    auto* popup =
        PopupManager::Instance()->ShowPopup<DefaultPopup>(&PopupLibrary::PopUpLevelRestart, true);
    if (!popup) return BoardLeaves();
    // The closed action reads no answer: however the popup is closed, the board leaves.
    popup->SetPopupClosedAction({this, [this] { BoardLeaves(); }});
}

void LevelResultChecker::BoardLeaves() {
    GameManager::Instance()->SlideOutAndFinish(GAME_FINISH_TYPE::DEFAULT);
}

}  // namespace lark
