#include "board/result/ScoreController.h"

#include "board/model/IngameDataStorage.h"
#include "data/Saturate.h"

namespace lark {

void ScoreController::AddComboScore(int points) {
    AddEachScore(Saturate(std::int64_t{points} * IngameDataStorage::Instance()->comboCount));
}

void ScoreController::AddEachScore(int points) {
    currentScore_ = SaturatingAdd(currentScore_, points);
}

}  // namespace lark
