/*
 * Adds points to currentScore_ up to a ceiling, passes each gain to ScoreManager and the new score
 * to IngameDataStorage, then lets SetScore turn it into stars.
 */
#include "board/result/ScoreController.h"

#include <algorithm>

#include "board/model/IngameDataStorage.h"
#include "board/result/ScoreManager.h"
#include "data/Saturate.h"
#include "data/level/LevelData.h"
#include "runtime/core/Log.h"

namespace lark {

void ScoreController::LevelStart() {
    ScoreManager::Instance()->StartLevel();
    const LevelData& level = *IngameDataStorage::Instance()->loadedLevelData;
    starPoint_.Set(0);
    // Comes after the reset to 0, because SetScore can raise the stars but not lower them.
    SetScore(currentScore_);
    rt::Log("이번레벨 별점당 점수는  : {0},{1},{2}", level.star_point_1, level.star_point_2,
            level.star_point_3);
}

void ScoreController::AddComboScore(int points) {
    // Multiplied in 64 bits and then clamped, so a large combo cannot overflow int.
    AddEachScore(Saturate(std::int64_t{points} * IngameDataStorage::Instance()->comboCount));
}

void ScoreController::AddEachScore(int points) {
    const int before = currentScore_;
    currentScore_ = SaturatingAdd(currentScore_, points);
    // Passes on the gain that fitted: with room for 30 more, 100 points count as 30 here too.
    ScoreManager::Instance()->AddScore(currentScore_ - before);
    IngameDataStorage::Instance()->score = currentScore_;
    SetScore(currentScore_);
}

void ScoreController::SetScore(int score) {
    const IngameDataStorage* state = IngameDataStorage::Instance();
    if (!state || !state->loadedLevelData) return;
    const LevelData& level = *state->loadedLevelData;
    int stars = 0;
    // With thresholds 100, 200 and 300, a score of 250 ends at 2.
    if (score >= level.star_point_1) stars = 1;
    if (score >= level.star_point_2) stars = 2;
    if (score >= level.star_point_3) stars = 3;
    starPoint_.Set(std::max(stars, starPoint_.Get()));
}

}  // namespace lark
