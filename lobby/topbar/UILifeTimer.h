#pragma once

#include "runtime/core/Behaviour.h"
#include "runtime/time/Routine.h"

namespace rt {
class Text;
}

namespace lark {

// The top bar's lives: the count and the time to the next life, "FULL", or the unlimited time.
class UILifeTimer final : public rt::Behaviour {
public:
    rt::Ref<rt::Text> textLifeCount;
    rt::Ref<rt::Text> textTime;
    rt::Ref<rt::GameObject> addLifeButtonObject;
    rt::Ref<rt::GameObject> unlimitedIcon;

    // Starts the timer routine anew.
    void InitLifeTimer();
    // At 0 lives: the bonus-life popup, or the buy-life popup once the bonus is used.
    void OnAddLifeButton();
    // What the routine shows, every 0.05 s.
    void Refresh();

private:
    rt::Routine CoTimer();

    rt::TaskHandle timer_;
};

}  // namespace lark
