/*
 * Plays the take-off burst and the curved flight effect of a boomerang, and calls the caller's
 * callback when the flight lands. Launch takes the flier's drop lock first and does not release
 * it, so each onArrive has to. Effects come from EffectFactory and go back to it on timers owned
 * by the flier.
 */
#include "blocks/specials/BoomerangFlight.h"

#include <cctype>

#include "blocks/effects/BezierMoveTween.h"
#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "board/flow/DropController.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/pieces/SpecialBlock.h"
#include "board/setup/BlockBoard.h"
#include "runtime/render/Animator.h"

namespace lark {
namespace {

constexpr float kStartParticleSeconds = 0.8f;

}  // namespace

std::string UpperCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void CreateFlyStartParticle(SpecialBlock& flier, Coordi at) {
    TileSlot* slot = MapDataManager::Instance()->getTileSlot(at.col, at.row);
    if (!slot) return;
    rt::GameObject* particle = EffectFactory::Instance()->PlaceEffect(
        "FX_Block_" + UpperCase(flier.Matching_Code()) + "Action", slot->gameObject());
    if (!particle) return;
    rt::After(&flier, kStartParticleSeconds, [particle = rt::Ref<rt::GameObject>(particle)] {
        EffectFactory::Instance()->ReturnEffect(particle.get());
    });
}

void BoomerangFlight::Launch(SpecialBlock& flier, Coordi from, TileSlot& target,
                             std::function<void()> onArrive) const {
    DropController::Instance()->AddDropLockObject(&flier);
    const TileSlot* start = MapDataManager::Instance()->getTileSlot(from.col, from.row);
    rt::GameObject& root = BlockBoard::Instance()->gameObject();
    rt::GameObject* effect = EffectFactory::Instance()->PlaceEffect(
        effectName, root, start ? start->gameObject().localPosition : rt::Vec3{});
    auto* mover = effect ? effect->Get<BezierMoveTween>() : nullptr;
    // No effect, or one without a mover: the arrival still comes after the same 1 s, so the lock
    // can be released, but carry is not called at all.
    if (!mover) {
        EffectFactory::Instance()->ReturnEffect(effect);
        rt::After(&flier, kSeconds, std::move(onArrive));
        return;
    }
    if (auto* animator = effect->Get<rt::Animator>()) animator->SetTrigger(trigger);
    if (carry) carry(effect);

    const rt::Ref<rt::GameObject> flight = effect;
    // Holds its own copy of carry, because the BoomerangFlight may be a local of the caller and
    // gone by the time the effect goes back.
    const auto returnEffect = [flight, carry = carry] {
        if (carry) carry(nullptr);
        EffectFactory::Instance()->ReturnEffect(flight.get());
    };
    // Counted from the launch, 1.017 s returns the effect just after the 1 s landing; counted from
    // the arrival, the default 0.8 s returns it 1.8 s after the launch.
    if (countedFromLaunch) rt::After(&flier, effectSeconds, returnEffect);
    const rt::Vec3 origin = start ? start->gameObject().position() : effect->position();
    mover->PlayBezier(origin, target.gameObject().position(), 1, kSeconds,
                      [&flier, onArrive = std::move(onArrive), returnEffect, this_ = *this] {
                          if (!this_.countedFromLaunch) {
                              rt::After(&flier, this_.effectSeconds, returnEffect);
                          }
                          onArrive();
                      });
}

}  // namespace lark
