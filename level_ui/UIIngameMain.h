#pragma once

#include <string>
#include <vector>

#include "runtime/core/GameObject.h"

namespace rt {
class Text;
}

namespace lark {

struct GoalCollectingData;

// Stand-in: a plain bar with the level, the moves, the goals and the score, and a pause button. It
// has no stars and no item buttons.
class UIIngameMain final : public rt::Behaviour {
public:
    // With its canvas and everything on it.
    static UIIngameMain& Create();

    void LevelStart();
    void LevelFinish();
    void ShowAni();

    // Stands in the world where the move counter is seen.
    rt::GameObject& moveTarget() const { return *markers_.front().inWorld; }

private:
    struct Goal {
        std::string code;
        int left;
        rt::Text* count;
    };

    // Pieces fly in the world, so each element they fly to has an object there that follows it.
    struct Marker {
        rt::GameObject* element;
        rt::GameObject* inWorld;
    };

    void Update() override;

    rt::GameObject& AddMarker(rt::GameObject& element);
    void AddGoal(const std::string& code, int count, float x);
    void UpdateDisplay(const GoalCollectingData& collected);

    rt::GameObject* topBar_ = nullptr;
    rt::GameObject* goalPanel_ = nullptr;
    rt::Text* level_ = nullptr;
    rt::Text* moves_ = nullptr;
    rt::Text* score_ = nullptr;
    std::vector<Goal> goals_;
    std::vector<Marker> markers_;
};

}  // namespace lark
