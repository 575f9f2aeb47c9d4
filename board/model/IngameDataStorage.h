#pragma once

#include <memory>
#include <string_view>

#include "board/model/GoalCounts.h"
#include "data/GameDefine.h"
#include "runtime/core/Behaviour.h"
#include "runtime/core/Reactive.h"

namespace lark {

struct LevelData;

struct LevelResultData {
    bool isSuccess = false;
    int level = 0;
    int score = 0;
    int move = 0;
    int addMove = 0;
    int item1 = 0, item2 = 0, item3 = 0, item4 = 0, item5 = 0;
    int resultReason = 0;
    int isQuestTest = 0;
};

// The state of one attempt at a level. Nothing of it is saved.
class IngameDataStorage final : public rt::Behaviour {
public:
    static IngameDataStorage* Instance() { return instance_; }

    int currentGameModeID = GameDefine::TILE_MODE;
    std::shared_ptr<LevelData> loadedLevelData;
    rt::Reactive<int> moveCount;
    int moveCountBeforeFinale = 0;
    GoalCounts goalBlocks;    // What the level asks for.
    GoalCounts collectGoals;  // What is still missing.
    LevelResultData levelResultData;
    int bringDownMaxCount = 0;
    int comboCount = 1;
    int score = 0;  // What the success popup shows.

    // Takes the level from the hand-over storage. The parser has filled goalBlocks by then.
    void LevelStart();

    void DecreaseMoveCount();
    void ClearComboCount() { comboCount = 1; }
    void AddComboCount() { ++comboCount; }

    bool IsSpashMode() const { return currentGameModeID == GameDefine::SPLASH_MODE; }
    bool IsTileMode() const { return currentGameModeID == GameDefine::TILE_MODE; }
    bool IsBringDownMode() const { return currentGameModeID == GameDefine::BRING_DOWN_MODE; }
    bool IsCollectMode() const { return currentGameModeID == GameDefine::COLLECT_MODE; }

    bool IsGoalBlock(std::string_view code) const { return goalBlocks.contains(code); }
    bool IsCollectingCompleteThisBlock(std::string_view code) const;
    // Pass false when the piece flies to the goal panel, and tell the panel when it lands.
    void CollectGoal(std::string_view code, bool isDisplayUpdateRightNow);
    void SetSplashGoalCount(int count);

    // Takes one piece off the count that the goal panel shows.
    static void UpdateGoalDisplay(std::string_view code);

    LevelResultData GetResultData(bool isSuccess);

private:
    void Awake() override { instance_ = this; }

    static inline rt::Ref<IngameDataStorage> instance_;
};

}  // namespace lark
