/*
 * Replaces the blocks of a match by one special block. The matched slots are hit at once, copies
 * of their plain blocks slide to the key slot, and the special block appears there when the last
 * slot has reported. The slots share one Merge that counts the reports, so each must report
 * exactly once. Meanwhile the key slot carries a merge hold and a drop lock, which are taken off
 * in pairs, by the last report or by LevelFinish.
 */
#include "board/matching/SpecialBlockSpawner.h"

#include "blocks/specials/BlockRocket.h"
#include "blocks/specials/BlockTNT.h"
#include "board/flow/DropController.h"
#include "board/matching/BuiltKinds.h"
#include "board/matching/MatchActions.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "board/result/ScoreController.h"
#include "board/setup/BlockBoard.h"
#include "data/DefineValues.h"
#include "framework/events/ObserverData.h"
#include "runtime/audio/Audio.h"
#include "runtime/tween/Tween.h"

namespace lark {
namespace {

// A copy arrives after 0.1 + 0.1 = 0.2 seconds, so a lock that starts with the merge outlasts the
// slide.
constexpr float kMergeLockSeconds = 0.25f;
constexpr float kMergeDelay = 0.1f;
constexpr float kMergeSeconds = 0.1f;

struct Reward {
    const char* code;
    int score;
};

Reward RewardFor(MATCHING_TYPE type) {
    using enum MATCHING_TYPE;
    switch (type) {
        case M_5_BY_1:
        case M_1_BY_5:
            return {GameDefine::UFO, GameDefine::CREATE_UFO_SCORE};
        case M_3_BY_3:
            return {GameDefine::TNT, GameDefine::CREATE_TNT_SCORE};
        case M_4_BY_1:
        case M_1_BY_4:
            return {GameDefine::ROCKET, GameDefine::CREATE_ROCKET_SCORE};
        case M_2_BY_2:
            return {GameDefine::BOOMERANG, GameDefine::CREATE_BUTTER_FLY_SCORE};
        default:
            // DEFAULT and FAIL are kept out by the test in execute. The two reserved shapes would
            // pass that test and end here.
            throw rt::Error(rt::Format("Matching type {0} makes no special block", type));
    }
}

// Empties the slot for the special block. What still stands there may have outlasted the hit, as a
// TNT does that waits for its second blast, so it is set off first. That can change the occupant,
// which is why it is read again afterwards.
void Vacate(TileSlot& slot) {
    Block* occupant = slot.getBlock();
    if (auto* tnt = dynamic_cast<BlockTNT*>(occupant)) {
        tnt->ForceBoomWhenSuper();
    } else if (auto* digging = dynamic_cast<IDiggingBlock*>(occupant)) {
        DropController::Instance()->RemoveDiggingTNT(digging);
        digging->BoomDigging();
    }

    // A block that is at work goes back to the pool by itself; an idle one never would.
    occupant = slot.getBlock();
    if (occupant && occupant->currentState == BLOCK_STATE::IDLE) {
        slot.DestroyBlock();
    } else {
        slot.disconnectBlock();
    }
}

}  // namespace

// Shared by the callbacks of all the sliding copies, and freed with the last of them.
struct SpecialBlockSpawner::Merge {
    TileSlot& keySlot;
    SpecialBlock* special;  // Hidden until the merge is over. Null when its kind is not built.
    std::size_t slotsToGo;
};

// The factory is about to take back the blocks of every merge under way. Those merges end here:
// their key slots open again.
void SpecialBlockSpawner::LevelFinish() {
    // The tweens go first: a copy arriving later would release the hold and the drop lock a second
    // time.
    rt::tween::Kill(*this);
    const MapDataManager* map = MapDataManager::Instance();
    DropController* drop = DropController::Instance();
    if (!map || !drop) return;
    for (TileSlot* slot : map->GetAllSlots()) {
        // Several merges can hold the same slot, and each one added its own drop lock, so both are
        // taken off once per hold.
        while (slot->IsHeldForMerge()) {
            slot->ReleaseMergeHold();
            drop->RemoveDropLockObject(slot);
        }
    }
}

void SpecialBlockSpawner::execute(const ObserverData& data) {
    const auto& match = data.getParams<SpecialBlockMakeData>(0);
    if (match.MakesSpecialBlock()) PlayMergeTween(match, Check(match));
    // Called while the copies are still sliding; the drop lock on the key slot is what makes the
    // turn wait for them.
    MatchActions::GoToDropCompleteCheckLogic();
}

SpecialBlock* SpecialBlockSpawner::Check(const SpecialBlockMakeData& match) {
    const Reward reward = RewardFor(match.match_type);
    SpecialBlock* special = MakeSpecialBlockIfBuilt(reward.code);
    // The score counts even when the kind is not built and no block comes of the match.
    ScoreController::Instance()->AddComboScore(reward.score);
    if (!special) return nullptr;

    // A rocket fires across the line that made it.
    if (auto* rocket = dynamic_cast<BlockRocket*>(special)) {
        const bool fromRow = match.match_type == MATCHING_TYPE::M_4_BY_1;
        rocket->SetDirection(fromRow ? BLOCK_ROCKET_DIRECTION::COL : BLOCK_ROCKET_DIRECTION::ROW);
    }
    special->SetMatchingCode(match.matchingCode);
    special->gameObject().SetActive(false);
    // The block is in no slot yet, and PlaceOnBoard is given none, so its cell is written here.
    special->col = match.keySlot->col();
    special->row = match.keySlot->row();
    return special;
}

void SpecialBlockSpawner::PlayMergeTween(const SpecialBlockMakeData& match, SpecialBlock* special) {
    rt::Audio::Current().Play(DefineValues::SFX_SPECIAL_BLOCK_CREATION);
    const auto merge =
        std::make_shared<Merge>(Merge{*match.keySlot, special, match.matchingSlots.size()});
    // Until the special block stands in the key slot, the turn waits and nothing falls in there:
    // the slots' locks may end sooner, when one of them was already running.
    merge->keySlot.HoldForMerge();
    DropController::Instance()->AddDropLockObject(&merge->keySlot);
    // A slot without a sliding copy reports inside this loop, so the full count, the hold and the
    // lock must all be in place before it. With five slots, one of them covered, the count drops
    // from 5 to 4 here and the four copies bring it to 0.
    for (TileSlot* slot : match.matchingSlots) MergeSlot(*slot, merge);
}

void SpecialBlockSpawner::MergeSlot(TileSlot& slot, const std::shared_ptr<Merge>& merge) {
    slot.LockByTime(kMergeLockSeconds);
    // The block and its code are read before OnMatching, which may take the block out of the slot.
    const Block* block = slot.getBlock();
    const bool slides =
        block && !dynamic_cast<const SpecialBlock*>(block) && !block->GetBlockCover();
    const std::string code = slot.code();
    slot.OnMatching(false);
    if (!slides) return OnCompleteMergeTweenEffect(*merge);

    // The copy belongs to the merge alone and goes back to the factory on arrival; the real block
    // is left to OnMatching.
    Block& copy = BlockFactory::Instance()->GetBlock(code);
    copy.gameObject().SetParent(&BlockBoard::Instance()->gameObject());
    copy.gameObject().localPosition = slot.gameObject().localPosition;
    const rt::Vec3 target = rt::Vec3::From(merge->keySlot.gameObject().position().xy());
    rt::tween::Move(copy.gameObject(), target, kMergeSeconds)
        .SetDelay(kMergeDelay)
        .SetEase(rt::Ease::InSine)
        .SetOwner(this)
        .OnComplete([&copy, merge] {
            BlockFactory::Instance()->ReturnBlock(copy);
            OnCompleteMergeTweenEffect(*merge);
        });
}

void SpecialBlockSpawner::OnCompleteMergeTweenEffect(Merge& merge) {
    if (--merge.slotsToGo > 0) return;
    merge.keySlot.ReleaseMergeHold();
    if (merge.special) {
        Vacate(merge.keySlot);
        merge.special->gameObject().SetActive(true);
        merge.special->PlaceOnBoard();
    }
    // Comes last, so that nothing drops into the key slot before the special block stands in it.
    DropController::Instance()->RemoveDropLockObject(&merge.keySlot);
}

}  // namespace lark
