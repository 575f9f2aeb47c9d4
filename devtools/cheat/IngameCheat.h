#pragma once

#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "runtime/core/Behaviour.h"
#include "runtime/core/Object.h"

namespace rt {
class GameObject;
class InputField;
class Text;
}  // namespace rt

namespace lark {
class UIIngameMain;
}

namespace lark::devtools {

// The level's cheat panel: the game's speed, the moves, the level's clear, and special blocks,
// obstacles and covers put on fixed slots (column, row; row 0 at the bottom). The board changes
// only in the player's turn, with nothing under way; else a warning and no change.
class IngameCheat final : public rt::Behaviour {
public:
    static constexpr float kSpeedStep = 0.5f;

    rt::Ref<rt::InputField> inputTimeScale;  // Read by nothing.
    rt::Ref<rt::Text> txtCurrentTimeScale;
    rt::Ref<rt::InputField> inputLevel;
    rt::Ref<rt::InputField> inputContinueCount;

    void GameSpeedDown();
    void GameSpeedUp();
    // Leaves one move, whatever the name says.
    void MoveCountTo3();
    void LevelClear();
    void CreateBoomerang();
    void CreateUFO();
    void CreateTNT();
    void CreateRocket();
    void CreateCushion();
    void CreateCement();
    void CreateRope();
    void CreateAcrylic();
    void CreatePudding();
    // These read their fields and change nothing.
    void SetDynamicMoveCountWhenFail();
    void SetDynamicMoveCountWhenSuccess();
    void OnChangeTimeScale() {}

private:
    void Start() override;
    void ShowSpeed();
    void ReadDynamicMoveFields() const;
    // Places the code on each slot, in the player's turn only.
    void Place(std::string_view code, std::initializer_list<std::pair<int, int>> cells);
    void Cover(std::string_view code);
};

// Plays each of the player's turns by the automatic player while on, until the level ends.
class AutoPlayToggle final : public rt::Behaviour {
public:
    // The automatic player's move: the lead's seam to its Check. The default plays the first move
    // the board offers through the pointer, as a finger would.
    static std::function<void()>& Check();
    // Set by the automatic play's start: the next level's toggle starts on.
    static bool& StartsOn();

    rt::Ref<rt::Text> label;

    bool isOn() const { return isOn_; }
    void Toggle();

private:
    void Start() override;
    void Update() override;
    void ShowState();

    bool isOn_ = false;
};

// The hook of the level's HUD: the cheat button, the panel it opens and the Auto toggle.
void AddCheat(UIIngameMain& hud, rt::GameObject& canvas);

}  // namespace lark::devtools
