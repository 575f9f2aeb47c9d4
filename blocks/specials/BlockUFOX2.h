#pragma once

#include <utility>
#include <vector>

#include "blocks/specials/BlockMix.h"
#include "board/model/MapDataManager.h"
#include "board/pieces/BlockRef.h"

namespace lark {

// Two UFOs: after its effect, every slot of the board is hit once, in a wave that reaches a slot
// 0.01 s later for each unit of its squared distance.
class BlockUFOX2 : public BlockMix {
public:
    static constexpr float kSecondsPerKey = 0.01f;
    static constexpr float kLockSeconds = 1.5f;

    void Run() override { Attack(); }
    using BlockMix::Attack;
    void Attack() override;
    Attacker AsAttacker() const override { return AttackerOfKind(ATTACKER_KIND::UFO_X2); }

    // Slots by squared distance, in the order the distances are first met.
    using Groups = std::vector<std::pair<int, SlotList>>;

private:
    struct Wave {
        Groups groups;
        BlockRef self;
        TileSlot* own;
        Attacker attacker;
    };

    Groups CollectTargetSlotsByDistance() const;
    void PlayActionEffect(Wave wave);
    void Annihilation(const Wave& wave);
};

}  // namespace lark
