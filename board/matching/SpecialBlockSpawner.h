#pragma once

#include <memory>

#include "board/flow/IController.h"
#include "runtime/core/Behaviour.h"

namespace lark {

class SpecialBlock;
struct SpecialBlockMakeData;
class TileSlot;

// The SPECIAL_BLOCK_MAKE step: merges the blocks of a match, its parameter, into the special block
// that the shape calls for. It starts DROP at once; the merge ends while the board refills.
class SpecialBlockSpawner final : public rt::Behaviour, public IController, public IFlowController {
public:
    void LevelFinish() override;
    LOGIC_SEQUENCE logicSequence() const override { return LOGIC_SEQUENCE::SPECIAL_BLOCK_MAKE; }
    void execute(const ObserverData& data) override;

    void SetScore(SpecialBlock&) {}

private:
    struct Merge;

    static SpecialBlock* Check(const SpecialBlockMakeData& match);
    void PlayMergeTween(const SpecialBlockMakeData& match, SpecialBlock* special);
    void MergeSlot(TileSlot& slot, const std::shared_ptr<Merge>& merge);
    static void OnCompleteMergeTweenEffect(Merge& merge);
};

}  // namespace lark
