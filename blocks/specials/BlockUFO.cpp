/*
 * Draws a line from the UFO to each matchable block of its colour and, once the last line has
 * arrived, hits them all together. Run, OnCreateAttack and ForceAttack meet in Execute, which
 * gathers the targets and sets up the timers. These share one Shot, which carries the targets,
 * effects and arrival count through Attack to PlayBoomEffect. A drop lock is held from Execute
 * until PlayBoomEffect. Only a UFO started by Run is taken off the board by Attack.
 */
#include "blocks/specials/BlockUFO.h"

#include <memory>
#include <vector>

#include "blocks/effects/BlockIconChanger.h"
#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "blocks/specials/WildLines.h"
#include "board/flow/DropController.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/BlockFactory.h"
#include "board/pieces/BlockRef.h"
#include "data/DefineValues.h"
#include "runtime/audio/Audio.h"

namespace lark {

// Everything one run needs, so that a pooled UFO reused meanwhile starts afresh.
struct BlockUFO::Shot {
    // The key for timers and the drop lock; self is the reference to check before the block itself
    // is touched.
    BlockUFO& ufo;
    BlockRef self;
    bool byRun;
    Coordi fireCell;
    Attacker attacker;
    std::vector<BlockRef> targets;
    std::vector<rt::Ref<rt::GameObject>> highlights;
    rt::Ref<rt::GameObject> body;
    int counted = 0;
};

void BlockUFO::ShowFromPool() {
    // Run sets this for good, so a reused UFO could not run again without the reset.
    isRun_ = false;
    SpecialBlock::ShowFromPool();
}

void BlockUFO::SetIcon(std::string_view /*spriteName*/) {
    // The icon is the same whatever colour the UFO takes on.
    Block::SetIcon(GameDefine::UFO);
}

void BlockUFO::OnDamageBy(const Attacker* attacker) {
    if (!CheckBlockCoverOnDamage(attacker)) Run();
}

void BlockUFO::Run() {
    if (isRun_) return;
    isRun_ = true;
    SpecialBlock::Run();
    Execute(true);
}

void BlockUFO::OnCreateAttack() {
    Execute(false);
}

void BlockUFO::ForceAttack() {
    if (TileSlot* slot = GetCurrentConnectedSlot()) slot->LockByTime(0.5f);
    // Always draws a new colour, whereas Execute does so only when there is none.
    SetMatchingCode(BlockFactory::Instance()->GetRandomMatchingCode());
    Execute(false);
    // The block goes back while its lines are still to come, which is why the callbacks work from
    // the Shot.
    BlockFactory::Instance()->ReturnBlock(*this);
}

void BlockUFO::Execute(bool byRun) {
    if (_matching_code.empty()) SetMatchingCode(BlockFactory::Instance()->GetRandomMatchingCode());
    const auto shot =
        std::make_shared<Shot>(Shot{*this, BlockRef(*this), byRun, {col, row}, AsAttacker()});
    currentState = BLOCK_STATE::ON_ATTACK;

    for (Block* target : wild::CollectTargets([this](const TileSlot& slot) {
             const Block* block = slot.getBlock();
             // IsMatchingBlock also leaves out a TNT waiting for its second blast, which still has
             // its colour.
             return block && !slot.Matching_code().empty() &&
                    slot.Matching_code() == _matching_code && block->IsMatchingBlock();
         })) {
        shot->targets.emplace_back(*target);
    }

    TileSlot* fireSlot = MapDataManager::Instance()->getTileSlot(col, row);
    if (fireSlot) {
        shot->body =
            EffectFactory::Instance()->PlaceEffect("FX_Block_WAction", fireSlot->gameObject());
        if (auto* player = shot->body ? shot->body->Get<Effector>() : nullptr) {
            player->Play("Block_WActionA");
        }
    }
    const int count = static_cast<int>(shot->targets.size());
    for (int i = 0; i < count; ++i) {
        // Lines start one interval apart: with three targets at 0, 1 and 2 intervals.
        rt::After(this, kLineInterval * static_cast<float>(i), [shot, i, fireSlot] {
            const BlockRef target = shot->targets[i];
            rt::GameObject* line = wild::CreateTheLineEffect(
                fireSlot, target, GameDefine::WILD_LINE_EFFECT_DURATION, [shot, target] {
                    if (rt::GameObject* mark = wild::CreateLineArriveEffect(target)) {
                        // Kept so that all the marks can be returned together just before the hit.
                        shot->highlights.emplace_back(mark);
                    }
                });
            if (line) {
                rt::After(&shot->ufo, kLineSeconds,
                          [line = rt::Ref<rt::GameObject>(line)] { wild::Return(line.get()); });
            }
        });
        rt::After(
            this, kLineInterval * static_cast<float>(i) + GameDefine::WILD_LINE_EFFECT_DURATION,
            [shot, count] {
                // Each target's timer counts here and only the last goes on, so three targets give
                // one Attack, on the third arrival. The count does not depend on whether a line
                // could be drawn.
                if (++shot->counted < count) return;
                rt::After(&shot->ufo, kWaitBeforeHit, [shot] {
                    wild::ReturnAll(shot->highlights);
                    Attack(*shot);
                    rt::After(&shot->ufo, kWaitBeforeClose, [shot] { PlayBoomEffect(*shot); });
                });
            });
    }
    DropController::Instance()->AddDropLockObject(this);
    // With no targets there are no timers to finish the run, so it closes here. The lock has to be
    // taken before this, as PlayBoomEffect releases it.
    if (count == 0) {
        PlayBoomEffect(*shot);
        if (_connectedSlot) _connectedSlot->DestroyBlock();
    }
}

void BlockUFO::Attack(Shot& shot) {
    TileSlot* fireSlot =
        MapDataManager::Instance()->getTileSlot(shot.fireCell.col, shot.fireCell.row);
    if (!fireSlot) return;
    const bool splash = MapDataManager::Instance()->IsSplashTile(fireSlot);
    for (const BlockRef& ref : shot.targets) {
        Block* target = ref.get();
        // The slot is looked up at the time of the hit: a target that has moved is hit where it is
        // now, and one that has left the board is skipped.
        TileSlot* slot = target ? target->getConnectedSlot() : nullptr;
        if (!slot) continue;
        slot->OnDamageBy(&shot.attacker);
        if (splash) slot->AddSplashTile();
    }
    if (!shot.byRun) return;
    if (Block* ufo = shot.self.get(); ufo && ufo->getConnectedSlot()) {
        ufo->getConnectedSlot()->DestroyBlock();
    }
}

void BlockUFO::PlayBoomEffect(Shot& shot) {
    DropController::Instance()->RemoveDropLockObject(&shot.ufo);
    // Emptied on taking, so the body is returned only once, after its closing animation has had
    // kBodySeconds to play.
    if (rt::GameObject* body = std::exchange(shot.body, nullptr).get()) {
        if (auto* player = body->Get<Effector>()) player->Play("Block_WActionB");
        rt::After(&shot.ufo, kBodySeconds, [body = rt::Ref<rt::GameObject>(body)] {
            EffectFactory::Instance()->ReturnEffect(body.get());
        });
    }
    rt::Audio::Current().Stop(DefineValues::SFX_WILD_LOOP);
    rt::Audio::Current().Play(DefineValues::SFX_WILD);
}

}  // namespace lark
