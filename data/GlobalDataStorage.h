#pragma once

#include <map>
#include <memory>
#include <string>

#include "data/ItemIds.h"
#include "data/level/LevelData.h"
#include "framework/core/Singleton.h"

namespace lark {

// A start booster that the player has chosen.
struct START_BOOSTER_DATA {
    BOOSTER_IID iid = BOOSTER_IID::ROCKET;
    bool IsPartyTime = false;
};

// What one scene hands to the next. Nothing here outlasts the run.
class GlobalDataStorage : public Singleton<GlobalDataStorage> {
public:
    using Boosters = std::map<BOOSTER_IID, START_BOOSTER_DATA>;

    const Boosters& NormalBoosters() const { return normalBoosters_; }
    const Boosters& PartyTimeBoosters() const { return partyTimeBoosters_; }
    bool HasNormalBooster() const { return !normalBoosters_.empty(); }
    bool HasPartyTimeBooster() const { return !partyTimeBoosters_.empty(); }

    void AddBooster(START_BOOSTER_DATA booster) { normalBoosters_[booster.iid] = booster; }
    void AddPartyTimeBooster(START_BOOSTER_DATA booster) {
        partyTimeBoosters_[booster.iid] = booster;
    }
    // Party-time boosters are a gift and cannot be taken off.
    void RemoveBooster(BOOSTER_IID iid) { normalBoosters_.erase(iid); }
    void AllClearBooster() {
        normalBoosters_.clear();
        partyTimeBoosters_.clear();
    }

    bool OnceIngameInit = false;
    std::shared_ptr<LevelData> loadLevelData;  // The level to play next.
    std::map<std::string, std::shared_ptr<LevelData>> levels;
    std::string path;
    int lastLevelLevelScore = 0;
    bool ShownAdd3moveRewardAD = false;  // The next level starts with three extra moves.
    int levelSuccessTotalCount = 0;
    bool canShowInterstitialAD = false;
    bool StageUnlockRightBefore = false;  // The level just cleared ended its stage.

    int AutoPlayStartLevel = 1;
    int AutoPlayEndLevel = 100;
    int AutoPlayRepeatCount = 1;
    int AutoCurrentRepeatCount = 1;
    int AutoPlayTimeScale = 5;

private:
    Boosters normalBoosters_;
    Boosters partyTimeBoosters_;
};

}  // namespace lark
