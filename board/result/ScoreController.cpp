#include "board/result/ScoreController.h"

#include "board/model/IngameDataStorage.h"

namespace lark {

void ScoreController::AddComboScore(int points) {
    AddEachScore(points * IngameDataStorage::Instance()->comboCount);
}

}  // namespace lark
