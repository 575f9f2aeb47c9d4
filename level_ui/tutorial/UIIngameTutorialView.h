#pragma once

#include <vector>

#include "framework/events/EventDispatcher.h"
#include "level_ui/TutorialIngameData.h"
#include "runtime/core/GameObject.h"
#include "runtime/time/Timer.h"

namespace rt {
class Text;
}

namespace lark {

class TileSlot;
class UIHardItem;

// Draws a step of the level's tutorial: the board darkened under a blocker, the step's cells
// lifted above it, a text panel above or below an anchor cell, a finger that shows the swap, an
// arrow over the first item button and, for a step that a tap ends, "Tap to continue" after two
// seconds. A tap anywhere goes to the tutorial; the board still reads its own touches.
class UIIngameTutorialView final : public EventDispatcher {
public:
    static constexpr int kLiftedOrder = 6;  // On the sorting layer "UI"; the blocker lies below.
    static constexpr float kTapToSkipSeconds = 2;
    static constexpr float kFingerLoopSeconds = 1;

    // With its canvas, hidden; a tap calls `onTouch`.
    static UIIngameTutorialView& Create(std::function<void()> onTouch);

    void Show(const TutorialIngameData& data);
    void CompleteCurrentTutorial(bool waitWhileDrop);
    void Hide();
    void Touch();

    rt::GameObject* finger = nullptr;
    rt::GameObject* arrow = nullptr;
    rt::GameObject* blocker = nullptr;
    std::vector<UIHardItem*> uiHardItems;
    rt::GameObject* txtDescPanel = nullptr;
    rt::GameObject* touchToSkipText = nullptr;
    rt::Text* txtDesc = nullptr;
    const std::vector<TileSlot*>& floatedTiles() const { return floatedTiles_; }

private:
    void Update() override;

    void ReplaceScriptPanel();
    void PlayFinger();
    void PlayArrow();
    void PlayTapToSkip();
    void FloatingTargetTiles();
    void SetDescription();
    void StopFinger();
    void PlaceOnScreen();

    std::function<void()> onTouch_;
    rt::TaskHandle tapToSkipTimer;
    TutorialIngameData currentData;
    std::vector<TileSlot*> floatedTiles_;
    // The finger's loop, in the level's game time: from start to end, shown every other loop.
    rt::Ref<rt::GameObject> fingerParent_;
    rt::Vec3 fingerFrom_;
    rt::Vec3 fingerTo_;
    float fingerTime_ = 0;
    int fingerLoop_ = 0;
    bool fingerPlaying_ = false;
    TileSlot* anchor_ = nullptr;
};

}  // namespace lark
