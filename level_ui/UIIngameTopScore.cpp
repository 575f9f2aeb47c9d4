/*
 * Builds the score panel and keeps it in step with the level's running total. LevelStart reads the
 * three star scores and subscribes UpdateDisplay to the total. UpdateDisplay moves the bar and
 * turns the score into a star count in starPoint_, whose changes go to UpdateStarIcon to light a
 * trophy. LevelStart uses the slider and trophies that Create makes, so Create has to come first.
 */
#include "level_ui/UIIngameTopScore.h"

#include "board/model/IngameDataStorage.h"
#include "board/result/ScoreManager.h"
#include "data/level/LevelData.h"
#include "framework/util/StringUtil.h"
#include "level_ui/UIIngameTopGoalItem.h"
#include "runtime/time/Timer.h"
#include "runtime/ui/Build.h"
#include "runtime/ui/Slider.h"

namespace lark {
namespace {

namespace ui = rt::ui;

constexpr float kSparkleSeconds = 0.5f;

}  // namespace

UIIngameTopScore& UIIngameTopScore::Create(rt::GameObject& parent, rt::Vec2 position) {
    rt::GameObject& root = ui::AddRect(parent, "Score", {position, {260, 210}});
    auto& bar = root.Add<UIIngameTopScore>();
    ui::AddText(root, "Caption", {{0, 72}, {240, 46}}, "SCORE", 38).color = {0.72f, 0.77f, 0.95f};
    bar.txtScore = &ui::AddText(root, "Value", {{0, 20}, {250, 64}}, "0", 52);
    DrawAboveFlights(bar.txtScore->gameObject());
    bar.scoreSlider = &ui::AddRect(root, "Bar", {{0, -34}, {220, 26}}).Add<rt::Slider>();
    // The trophies stand at x = -64, 0 and 64, and their order in TrophyIcons is the star order
    // that UpdateStarIcon indexes by.
    for (int i = 0; i < 3; ++i) {
        rt::GameObject& trophy =
            ui::AddImage(root, "Trophy" + std::to_string(i + 1), {{(i - 1) * 64.0f, -80}, {54, 54}},
                         {.name = "Trophy"})
                .gameObject();
        ui::AddImage(trophy, "Ptc_Stars", {{0, 0}, {80, 80}}, {.name = "Sparkle"});
        trophy.SetActive(false);
        bar.TrophyIcons.push_back(&trophy);
    }
    return bar;
}

void UIIngameTopScore::LevelStart() {
    const LevelData& level = *IngameDataStorage::Instance()->loadedLevelData;
    score1_ = level.star_point_1;
    score2_ = level.star_point_2;
    score3_ = level.star_point_3;
    starPoint_.Set(0);
    shownStars_ = 0;
    for (rt::GameObject* trophy : TrophyIcons) trophy->SetActive(false);
    starPoint_.Subscribe({this, &UIIngameTopScore::UpdateStarIcon});
    scoreSlider->minValue = 0;
    // With a third star at 10000 the bar ends at 12000, so that star is reached five sixths of the
    // way along.
    scoreSlider->maxValue = static_cast<float>(score3_) * kFullAt;
    ScoreManager::Instance()->totalScore().Subscribe({this, &UIIngameTopScore::UpdateDisplay});
}

void UIIngameTopScore::UpdateDisplay(int score) {
    txtScore->text = StringUtil::FormatNumber(score);
    scoreSlider->SetValue(static_cast<float>(score));
    // Tested from the highest score down so that the best star wins: with 1000, 2000 and 3000, a
    // score of 2500 sets 2. Below the first score the count is left as it is.
    if (score >= score3_) {
        starPoint_.Set(3);
    } else if (score >= score2_) {
        starPoint_.Set(2);
    } else if (score >= score1_) {
        starPoint_.Set(1);
    }
}

// Only the trophy of the new count lights; none goes out during the level.
void UIIngameTopScore::UpdateStarIcon(int stars) {
    // A count that is already shown, or that has no trophy, changes nothing. Count 2 lights index
    // 1.
    if (stars <= shownStars_ || stars > static_cast<int>(TrophyIcons.size())) return;
    shownStars_ = stars;
    rt::GameObject& trophy = *TrophyIcons[static_cast<std::size_t>(stars - 1)];
    trophy.SetActive(true);
    rt::GameObject* sparkle = trophy.FindChild("Ptc_Stars");
    if (!sparkle) return;
    // The timer below switches off the sparkle itself, not the trophy, so a later level has to
    // switch it on again.
    sparkle->SetActive(true);
    // The sparkle may be destroyed before the timer fires, so the callback tests a Ref instead of
    // keeping the bare pointer.
    const rt::Ref<rt::GameObject> held = sparkle;
    rt::After(this, kSparkleSeconds, [held] {
        if (held) held->SetActive(false);
    });
}

}  // namespace lark
