#pragma once

#include <functional>
#include <vector>

#include "board/input/TutorialInput.h"
#include "framework/core/OrmsbyBehaviour.h"
#include "level_ui/TutorialIngameData.h"

namespace lark {
class TileSlot;
class UIIngameTutorialView;
}  // namespace lark

namespace lark::Ingame {

// Runs the steps of a level's tutorial, the rows of the game information for the level, by their
// order. A step shows a text near a cell, may lift cells above the darkened board, may loop a
// finger between two cells and point an arrow at the item bar; it ends with a tap, or, for an
// action step, with the swap it shows, whose turn must end before the next step shows. While it
// runs, the board's input asks it which cells may be touched.
//
// A level whose rows the board cannot show (a finger on fewer than two cells, cells off the board,
// on holes or unreadable, an action step without targets) has its tutorial skipped with an error
// line, and an action step whose swap would match nothing ends the tutorial: the board never waits
// for a swap it refuses.
class TutorialManager final : public OrmsbyBehaviour, public ITutorialInput {
public:
    static TutorialManager* Instance() { return instance_; }

    // The view it draws with; made at the first step when not set.
    UIIngameTutorialView* tutorialView = nullptr;
    bool isWaitWhileDrop = false;  // The step has ended; the next one waits for its turn's end.

    // Starts the level's steps; `onComplete` runs once when they are done or skipped.
    void Check(std::function<void()> onComplete);
    bool InitData();
    // A tap on the tutorial's tap area.
    void Touch();
    void CheckNextTutorial();
    void CompleteAllTutorial();
    void RemoveCallBack() { OnTutorialComplete = nullptr; }
    const TutorialIngameData* GetCurrentData() const;
    bool IsTutorialPlaying() const { return _isTutorialPlaying; }
    bool IsRunning() const { return _isInit; }

    bool CheckTouchEnableTile(const TileSlot& slot) const override;
    bool IsActionStep() const override;
    void CompleteCurrentTutorial(bool waitWhileDrop) override;
    bool IsWaitWhileDrop() const override { return isWaitWhileDrop; }
    void DropCompleteAndCheckNextTutorial() override;

private:
    void Awake() override;

    void ShowTutorial();
    // The reason the rows cannot be shown, or empty.
    std::string FaultOfRows() const;
    void OnTurnComplete(std::string_view type);
    void Attach(bool attach);

    static inline rt::Ref<TutorialManager> instance_;

    std::vector<TutorialIngameData> targetDatas;
    TutorialIngameData currentData;
    std::vector<TileSlot*> touchTargetTiles;
    bool _isInit = false;
    int currentOrder = 0;
    int endOrder = 0;
    int currentDataIndex = 0;
    std::function<void()> OnTutorialComplete;
    bool _isTutorialPlaying = false;
    bool attached_ = false;
};

}  // namespace lark::Ingame
