#pragma once

#include <cstdint>
#include <memory>

#include "data/player/LifeInfo.h"
#include "framework/core/Singleton.h"

namespace lark {

// The lives as the screens use them, with two counters for their displays that tick once a second.
// Whatever touches the lives throws before Init.
class LifeSystem : public Singleton<LifeSystem> {
public:
    // Binds the player's record in place of any earlier one.
    void Init(std::shared_ptr<LifeInfo> lifeData);

    void UpdateLifeInfo() { lifeData().UpdateLifeInfo(); }
    bool UseLife() { return lifeData().UseLife(); }
    // False when the lives are full already.
    bool AddLife(int n);
    // Also fills the lives.
    void AddUnlimitedLife(int seconds);

    int CurrentLifeCount() const { return lifeData().life_count; }
    bool IsAbleToStartGame() const { return unlimitedLifeTimeLeft_ > 0 || CurrentLifeCount() > 0; }

    int LifeRemainSec() const { return lifeRefillTimeRemain_; }
    // 0 or less when there are no unlimited lives.
    int UnlimitedLifeTimeLeft() const;
    std::int64_t unlimitedLifeTimeLeft() const { return unlimitedLifeTimeLeft_; }

private:
    LifeInfo& lifeData() const;
    void RefreshCounters();
    rt::Routine CoCountDown();

    std::shared_ptr<LifeInfo> lifeData_;
    rt::TaskHandle countdown_;
    std::int64_t unlimitedLifeTimeLeft_ = 0;
    int lifeRefillTimeRemain_ = 0;
};

}  // namespace lark
