#pragma once

#include <vector>

#include "runtime/core/GameObject.h"
#include "runtime/core/Math.h"
#include "runtime/tween/Tween.h"

namespace rt {
class Text;
}

namespace lark {

class UIHardItem;
class UIIngameTopGoalItem;
class UIIngameTopScore;

// The HUD of a level: the moves left with their low-moves warning, the goal panel, the score bar
// with its trophies, and along the bottom the pause button between the item buttons. It keeps no
// state of the game beyond what it shows.
class UIIngameMain final : public rt::Behaviour {
public:
    static constexpr int kWarningMoves = 5;

    // With its canvas and everything on it.
    static UIIngameMain& Create();

    void LevelStart();
    void LevelFinish();
    void ShowAni();
    // Opens the developer tools' cheat panel; there is none without them.
    void ShowCheat();

    rt::Ref<rt::GameObject> _btnCheat;
    rt::Ref<rt::GameObject> _cheat;

    // Stands in the world where the move counter is seen.
    rt::GameObject& moveTarget() const { return *moveMarker_; }
    UIIngameTopGoalItem& goal() const { return *goal_; }
    UIIngameTopScore& score() const { return *score_; }
    rt::Text& txtMove() const { return *moves_; }
    // Hammer, row rocket, column rocket, bomb.
    const std::vector<UIHardItem*>& itemButtons() const { return items_; }
    bool IsMoveWarning() const { return moveAnimation_.IsPlaying(); }

private:
    void Update() override;

    void OnMoves(int moves);
    // Puts the objects in the world where the HUD's elements are seen. Only a new screen or a new
    // layout moves them, so an idle frame costs one comparison.
    void PlaceMarkers();

    rt::GameObject* topBar_ = nullptr;
    rt::GameObject* bottomBar_ = nullptr;
    rt::Text* moves_ = nullptr;
    rt::GameObject* moveMarker_ = nullptr;
    UIIngameTopGoalItem* goal_ = nullptr;
    UIIngameTopScore* score_ = nullptr;
    std::vector<UIHardItem*> items_;
    rt::Color movesColor_;
    rt::Tween moveAnimation_;
    rt::Vec2 placedFor_{-1, -1};
};

}  // namespace lark
