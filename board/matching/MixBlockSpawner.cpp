/*
 * Turns two swapped blocks into their combination. A table searched by the two block codes gives
 * the sound, the code of the block to make and the function that sets it up. The old blocks leave
 * their slots first but go back to BlockFactory last, because the setup still reads from them. A
 * pair that is not in the table is run as a UFO with another block as its target, and either way
 * the step ends by going on to the drop check.
 */
#include "board/matching/MixBlockSpawner.h"

#include <array>

#include "blocks/effects/BlockIconChanger.h"
#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "blocks/specials/BlockRocket.h"
#include "blocks/specials/BlockUFO.h"
#include "blocks/specials/BoomerangMixes.h"
#include "blocks/specials/UFOMixes.h"
#include "board/matching/BuiltKinds.h"
#include "board/matching/MatchActions.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "data/DefineValues.h"
#include "framework/events/ObserverData.h"
#include "runtime/audio/Audio.h"
#include "runtime/tween/Tween.h"

namespace lark {
namespace {

constexpr float kLockSeconds = 1.5f;

// A block with the slot it stood in. The slot is noted at construction because Combine disconnects
// the block before the setup functions need it. The block must be non-null and connected to a slot
// at that moment.
struct Side {
    explicit Side(Block* swapped) : block(*swapped), slot(*swapped->getConnectedSlot()) {}

    Block& block;
    TileSlot& slot;
};

struct SwappedPair {
    Side selected;
    Side sub;

    // The side that holds that kind, the selected one if both do; and the side opposite.
    template <class Kind>
    const Side& With() const {
        // The sub side is returned without a test, so a caller must already know that one of the
        // two is of that kind.
        return dynamic_cast<Kind*>(&selected.block) ? selected : sub;
    }
    // Compares addresses: `side` has to be a reference into this pair, as With returns it. For a
    // copy the answer would be the selected side, whatever the copy held.
    const Side& Opposite(const Side& side) const { return &side == &selected ? sub : selected; }

    std::array<TileSlot*, 2> slots() const { return {&selected.slot, &sub.slot}; }
    bool HasSplash() const { return selected.slot.IsSplashTile() || sub.slot.IsSplashTile(); }
};

// Each of these puts a new combination on the board and tells it what it was made of.

void CreateMixBlock(BlockMix& mix, const SwappedPair& pair) {
    pair.selected.slot.AddBlock(mix);
    mix.SetMatchingCode(pair.selected.block.Matching_Code());
    mix.SetMixTargetBlocks(pair.selected.block, pair.sub.block);
    mix.SetMixTargetSlots(pair.selected.slot, pair.sub.slot);
    mix.hasSplash = pair.HasSplash();
}

void CreateRocketTNT(BlockMix& mix, const SwappedPair& pair) {
    mix.SetMatchingCode(pair.selected.block.Matching_Code());
    mix.SetMixTargetBlocks(pair.selected.block, pair.sub.block);
    pair.selected.slot.connectBlock(mix);
}

void CreateBlockRocketBoomerang(BlockMix& mix, const SwappedPair& pair) {
    // The rocket may be on either side, and its direction carries over to the combination
    // whichever block the player moved.
    const auto& rocket = dynamic_cast<BlockRocket&>(pair.With<BlockRocket>().block);
    pair.selected.slot.connectBlock(mix);
    mix.SetMatchingCode(pair.selected.block.Matching_Code());
    dynamic_cast<BlockRocketBoomerang&>(mix).SetDirection(rocket.GetDirection());
    mix.hasSplash = pair.HasSplash();
}

void CreateUFOMixBlock(BlockMix& mix, const SwappedPair& pair) {
    // The feed is what the UFO was swapped with. If a UFO was moved onto a rocket, the mix stands
    // in the UFO's slot, the selected one, but takes the rocket's matching code.
    const Side& feed = pair.Opposite(pair.With<BlockUFO>());
    dynamic_cast<BlockUFOMix&>(mix).SetFeeds(feed.block, feed.slot);
    pair.selected.slot.AddBlock(mix);
    mix.ChangeLayer("Block", 1);
    mix.SetMatchingCode(feed.block.Matching_Code());
}

// One row of the table. The order of the two codes has no meaning, `code` names the block to make,
// and `create` is called once both slots are empty.
struct Combination {
    std::string_view first;
    std::string_view second;
    const char* sound;
    const char* code;
    void (*create)(BlockMix&, const SwappedPair&);
};

const Combination* FindCombination(std::string_view a, std::string_view b) {
    using G = GameDefine;
    using V = DefineValues;
    // Static, so that the pointer handed out stays valid after the call. Each pair is listed once:
    // TNT with ROCKET finds the ROCKET, TNT row through the second half of the test below.
    static constexpr Combination kCombinations[] = {
        {G::ROCKET, G::TNT, V::SFX_ROCKET_TNT, G::TNT_Rocket, CreateRocketTNT},
        {G::ROCKET, G::ROCKET, V::SFX_ROCKETX2, G::RocketX2, CreateMixBlock},
        {G::TNT, G::TNT, V::SFX_TNTX2, G::TNTX2, CreateMixBlock},
        {G::BOOMERANG, G::BOOMERANG, V::SFX_BOOMERANGX2, G::BOOMERANG_X2, CreateMixBlock},
        {G::ROCKET, G::BOOMERANG, V::SFX_BOOMERANG_ROCKET, G::RocketBoomerang,
         CreateBlockRocketBoomerang},
        {G::TNT, G::BOOMERANG, V::SFX_TNT_BOOMERANG, G::TNTBoomerang, CreateMixBlock},
        {G::UFO, G::ROCKET, V::SFX_WILD_SPECIAL_MERGE, G::UFO_Rocket, CreateUFOMixBlock},
        {G::UFO, G::BOOMERANG, V::SFX_WILD_SPECIAL_MERGE, G::UFO_Boomerang, CreateUFOMixBlock},
        {G::UFO, G::TNT, V::SFX_WILD_SPECIAL_MERGE, G::UFO_TNT, CreateUFOMixBlock},
        {G::UFO, G::UFO, V::SFX_WILD_WILD_MERGE, G::UFOX2, CreateMixBlock},
    };
    for (const Combination& entry : kCombinations) {
        if ((entry.first == a && entry.second == b) || (entry.first == b && entry.second == a)) {
            return &entry;
        }
    }
    return nullptr;
}

void Combine(const Combination& combination, const SwappedPair& pair) {
    rt::Audio::Current().Play(combination.sound);
    SpecialBlock* mix = MakeSpecialBlockIfBuilt(combination.code);
    if (!mix) {
        // The move is spent, so the two at least go off one by one.
        for (TileSlot* slot : pair.slots()) slot->OnMatching();
        return;
    }

    for (TileSlot* slot : pair.slots()) {
        slot->LockByTime(kLockSeconds);
        // This only parts the block from its slot. The block itself must live on until ReturnBlock
        // below, since `create` reads its code and, for a rocket, its direction.
        slot->disconnectBlock();
    }
    // With the blocks gone, this only reaches the tile covers.
    for (TileSlot* slot : pair.slots()) slot->OnMatching();

    // The cast throws if the block made is not a BlockMix, so a new row in the table needs a code
    // whose block is one.
    combination.create(dynamic_cast<BlockMix&>(*mix), pair);
    mix->Run();
    BlockFactory::Instance()->ReturnBlock(pair.selected.block);
    BlockFactory::Instance()->ReturnBlock(pair.sub.block);
}

// The other block stays: it is one of the UFO's targets.
void CreateUFOGeneralBlock(const SwappedPair& pair) {
    const Side& side = pair.With<BlockUFO>();
    // Also throws when neither block is a UFO: a pair of other special blocks that is let through
    // to this step needs its own row in the table.
    auto& ufo = dynamic_cast<BlockUFO&>(side.block);
    ufo.SetMatchingCode(pair.Opposite(side).block.code());
    ufo.Run();
    side.slot.OnMatching();
}

// One unit against the named direction: "L" gives x = 1 and "U" gives y = -1. Placed from the
// selected block's slot, the effect is thus shifted towards the sub block. A name other than "U",
// "D" or "L" counts as "R".
rt::Vec3 MergeEffectOffset(std::string_view directionName) {
    if (directionName == "U") return {0, -1};
    if (directionName == "D") return {0, 1};
    return {directionName == "L" ? 1.0f : -1.0f, 0};
}

}  // namespace

void MixBlockSpawner::execute(const ObserverData& data) {
    const SwappedPair pair{Side(data.getParams<Block*>(0)), Side(data.getParams<Block*>(1))};
    // Both calls get the slots while the two blocks still stand in them; Combine empties them.
    MatchActions::NotifyCreateFlamingo(pair.slots());
    MatchActions::CheckSplashMode(pair.slots());
    if (const auto* entry = FindCombination(pair.selected.block.code(), pair.sub.block.code())) {
        Combine(*entry, pair);
    } else {
        CreateUFOGeneralBlock(pair);
    }
    MatchActions::GoToDropCompleteCheckLogic();
}

void MixBlockSpawner::PlayMergeEffect(const Block& selected, const Block& sub, TileSlot& targetSlot,
                                      std::string_view effectName, std::string_view triggerName,
                                      float startDelay, std::function<void()> onComplete) {
    // Runs on its own timer, not at the end of the effect, so the caller goes on even when no
    // effect could be placed. The delay does not hold back the effect itself.
    if (onComplete) rt::After(this, startDelay, std::move(onComplete));

    const std::string direction = GetDirectionName(selected, sub);
    rt::GameObject* effect = EffectFactory::Instance()->PlaceEffect(
        effectName, targetSlot.gameObject(), MergeEffectOffset(direction));
    if (!effect) return;
    if (auto* icons = effect->Get<MixBlockChangeIcons>()) icons->SetIcons(selected, sub);
    const rt::Ref<Effector> player = effect->Get<Effector>();
    // Added before Play, so that an effect which ends at once is returned too.
    player->AddOnCompleteListener([effect] { EffectFactory::Instance()->ReturnEffect(effect); });
    player->Play(std::string(triggerName) + direction);
}

void MixBlockSpawner::MergeToSpecialBlock(const Block& selected, Block& sub,
                                          std::function<void()> onComplete) {
    rt::GameObject& mover = sub.gameObject();
    const rt::Vec3 target = selected.gameObject().position();
    // The swing goes 0.3 units straight away from the target. With the sub block at x = 2 and the
    // selected one at x = 1, it moves to 2.3 and then to 1, in 0.4 seconds altogether.
    const rt::Vec3 swing = mover.position() + (mover.position() - target).Normalized() * 0.3f;
    const rt::Sequence merge(this);
    merge.Append(rt::tween::Move(mover, swing, 0.1f)).Append(rt::tween::Move(mover, target, 0.3f));
    if (onComplete) merge.OnComplete(std::move(onComplete));
}

std::string MixBlockSpawner::GetDirectionName(const Block& selected, const Block& sub) {
    // Columns count only within one row, and a larger row lies higher. Selected in column 2 and
    // sub in column 3 of the same row gives "L"; selected in row 5 above sub in row 4 gives "U".
    if (selected.row == sub.row) return selected.col < sub.col ? "L" : "R";
    return sub.row < selected.row ? "U" : "D";
}

}  // namespace lark
