/*
 * Adds points to an observable total and copies it to GlobalDataStorage after each addition.
 */
#include "board/result/ScoreManager.h"

#include "data/GlobalDataStorage.h"
#include "data/Saturate.h"

namespace lark {

void ScoreManager::AddScore(int points) {
    totalScore_->Set(SaturatingAdd(totalScore_->Get(), points));
    GlobalDataStorage::Instance()->lastLevelLevelScore = totalScore_->Get();
}

void ScoreManager::LevelFinish() {
    // The old value is read before the assignment destroys its holder.
    totalScore_ = std::make_unique<rt::Reactive<int>>(totalScore_->Get());
}

}  // namespace lark
