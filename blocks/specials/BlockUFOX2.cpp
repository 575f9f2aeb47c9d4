/*
 * Groups the awake slots by squared distance from this block, plays an effect, and then hits the
 * groups on timers so that the damage spreads outwards. Groups and attacker are gathered before
 * the effect starts and travel by value in a Wave, so the hits go by the moment of firing. Both
 * ways through PlayActionEffect lead to Annihilation, which has to run to its last timer to
 * release the drop lock taken before the effect.
 */
#include "blocks/specials/BlockUFOX2.h"

#include <algorithm>

#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "board/flow/DropController.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "board/pieces/BlockRef.h"
#include "data/DefineValues.h"
#include "runtime/audio/Audio.h"

namespace lark {

void BlockUFOX2::Attack() {
    currentState = BLOCK_STATE::ON_ATTACK;
    PlayActionEffect(
        {CollectTargetSlotsByDistance(), BlockRef(*this), _connectedSlot, AsAttacker()});
    rt::Audio::Current().Play(DefineValues::SFX_WILDX2);
}

BlockUFOX2::Groups BlockUFOX2::CollectTargetSlotsByDistance() const {
    Groups groups;
    for (TileSlot* slot : MapDataManager::Instance()->GetAllSlots()) {
        if (slot->IsSleep()) continue;
        const int dc = slot->col() - col;
        const int dr = slot->row() - row;
        // A slot 3 columns and 1 row away gets key 9 + 1 = 10 and is hit after 0.1 s. The groups
        // are not sorted by key, which is why Annihilation looks for the largest delay itself.
        const int key = dc * dc + dr * dr;
        auto group = std::ranges::find(groups, key, &Groups::value_type::first);
        if (group == groups.end()) group = groups.insert(groups.end(), {key, {}});
        group->second.push_back(slot);
    }
    return groups;
}

void BlockUFOX2::PlayActionEffect(Wave wave) {
    DropController::Instance()->AddDropLockObject(this);
    rt::GameObject* effect =
        EffectFactory::Instance()->PlaceEffect("FX_Block_WxWAction", gameObject());
    auto* player = effect ? effect->Get<Effector>() : nullptr;
    if (!player) {
        // Without its effect the wave still comes, a frame later.
        EffectFactory::Instance()->ReturnEffect(effect);
        rt::OnNextFrame(this, [this, wave = std::move(wave)] { Annihilation(wave); });
        return;
    }
    player->AddOnCompleteListener([this, player, wave = std::move(wave)] {
        player->RemoveListener();
        EffectFactory::Instance()->ReturnEffect(&player->gameObject());
        Annihilation(wave);
    });
    player->Play();
}

void BlockUFOX2::Annihilation(const Wave& wave) {
    const bool splash = wave.own && wave.own->IsSplashTile();
    const Attacker& attacker = wave.attacker;
    float last = 0;
    for (const auto& [key, slots] : wave.groups) {
        const float delay = kSecondsPerKey * static_cast<float>(key);
        last = std::max(last, delay);
        for (TileSlot* slot : slots) {
            // A slot may have gone to sleep while the effect played.
            if (slot->IsSleep()) continue;
            // Locked now, not at the hit: 1.5 s outlasts the delay of every key below 150.
            slot->LockByTime(kLockSeconds);
            rt::After(this, delay, [slot, splash, attacker] {
                if (splash) slot->AddSplashTile();
                slot->OnDamageBy(&attacker);
            });
        }
    }
    rt::After(this, last, [this, self = wave.self] {
        if (self.get()) {
            LeaveSlot();
            BlockFactory::Instance()->ReturnBlock(*this);
        }
        // Outside the test, so that the drop lock goes even when the block no longer resolves.
        DropController::Instance()->RemoveDropLockObject(this);
    });
}

}  // namespace lark
