#pragma once

#include <vector>

#include "runtime/core/Behaviour.h"
#include "runtime/core/GameObject.h"
#include "runtime/core/Math.h"
#include "runtime/core/Reactive.h"

namespace rt {
class Slider;
class Text;
}  // namespace rt

namespace lark {

// The score bar of the HUD: the level's total, a bar full at 1.2 times the third star's score,
// and a trophy for each star reached.
class UIIngameTopScore final : public rt::Behaviour {
public:
    static constexpr float kFullAt = 1.2f;

    static UIIngameTopScore& Create(rt::GameObject& parent, rt::Vec2 position);

    rt::Slider* scoreSlider = nullptr;
    rt::Text* txtScore = nullptr;
    std::vector<rt::GameObject*> TrophyIcons;  // Each with a "Ptc_Stars" child.

    void LevelStart();
    void UpdateDisplay(int score);
    int starPoint() const { return starPoint_.Get(); }

private:
    void UpdateStarIcon(int stars);

    int score1_ = 0, score2_ = 0, score3_ = 0;
    rt::Reactive<int> starPoint_{0};
    int shownStars_ = 0;
};

}  // namespace lark
