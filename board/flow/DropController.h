#pragma once

#include <map>
#include <vector>

#include "board/flow/IController.h"
#include "board/flow/IDiggingBlock.h"
#include "framework/core/Singleton.h"

namespace lark {

class MapDataManager;
class SpecialBlock;

// The DROP step. While it is active it drives gravity once per fixed step; it ends, and hands over
// to SHUFFLE, when every block is at rest, no slot is locked and nobody holds a drop lock.
class DropController final : public Singleton<DropController>,
                             public IController,
                             public IFlowController {
public:
    void LevelStart() override;
    void LevelFinish() override;
    LOGIC_SEQUENCE logicSequence() const override { return LOGIC_SEQUENCE::DROP; }
    void execute(const ObserverData& data) override;

    // True while the step is active.
    bool isCheckEnable() const { return isCheckEnable_; }

    // Locks are counted per holder. Releasing one that was never taken changes nothing.
    void AddDropLockObject(const rt::Object* holder);
    void RemoveDropLockObject(const rt::Object* holder);
    bool HasDropLock() const { return !dicDropLockedObjects_.empty(); }

    // The block's second blast goes off, once, when the board has settled.
    void AddDiggingTNT(IDiggingBlock* block);
    void RemoveDiggingTNT(IDiggingBlock* block);
    bool HasDiggingBlock() const { return !diggingTNTS_.empty(); }

    void AddPlaceReadySpecialBlock(SpecialBlock* block);
    rt::Routine CoCheckDropComplete();
    void AddDropCompleteCheckTimer() {}

private:
    void FixedUpdate() override;

    bool CanStartAFall() const;
    void StartStraightFalls();
    void StartDiagonalFalls();
    void MoveBlocks();
    void CheckDropComplete();
    bool IsSettled() const;
    void BoomDiggingBlocks();

    MapDataManager* mapDataManager_ = nullptr;
    std::map<rt::ObjectId, int> dicDropLockedObjects_;
    std::vector<IDiggingBlock*> diggingTNTS_;
    std::vector<SpecialBlock*> standbySpecialBlocks_;
    bool isCheckEnable_ = false;
    bool isInit_ = false;
};

}  // namespace lark
