/*
 * Plays particle effects and clears their objects away afterwards. UIEffectPlayer recycles on a
 * stop or after a timed wait, while UIParticlePlayer checks its particles each frame. Both end in
 * DoRecycle, where CreatedFromPool decides between destroying the object and resetting it for its
 * pool, so that flag must be set before the effect ends.
 */
#include "framework/ui/UIEffectPlayer.h"

#include "runtime/core/Pool.h"
#include "runtime/core/World.h"

namespace lark {
namespace {

void ReturnToItsPool(rt::GameObject& object) {
    // The object does not know its pool, so the pools are asked in turn until one takes it.
    for (rt::Pool* pool : rt::World::Current().FindAll<rt::Pool>()) {
        if (pool->Despawn(object)) return;
    }
    object.SetActive(false);  // It is back already, or its pool has gone.
}

}  // namespace

float UIEffectPlayer::PlayEffect(bool autoReturn) {
    if (!particle) return 0;
    gameObject().SetActive(true);
    particle->Play(playWithChild);
    if (autoReturn) autoReturn_ = StartRoutine(CoAutoReturn(particle->duration));
    return particle->duration;
}

void UIEffectPlayer::StopEffect(StopBehaviour behaviour) {
    if (particle) particle->Stop(playWithChild, behaviour);
    DoRecycle();
}

void UIEffectPlayer::DoRecycleControl() {
    if (IsPlayingEffect()) particle->Stop(playWithChild, StopBehaviour::StopEmittingAndClear);
    DoRecycle();
}

rt::Routine UIEffectPlayer::CoAutoReturn(float seconds) {
    co_await rt::WaitSeconds(seconds);
    DoRecycleControl();
}

void UIEffectPlayer::DoRecycle() {
    if (!CreatedFromPool) {
        gameObject().Destroy();
        return;
    }
    // A timer left running could recycle the object again after the pool has handed it out for
    // another effect.
    autoReturn_.Cancel();
    if (particle) particle->SetTime(0);
    ReturnToItsPool(gameObject());
}

void UIParticlePlayer::Play() {
    Acting = true;
    MainParticle->Play();
}

void UIParticlePlayer::PlayWithoutParent() {
    MainParticle->gameObject().SetParentInPlace(nullptr);
    Play();
}

void UIParticlePlayer::SoftStop() {
    // Stopping is all that happens here; Update recycles the object once the particles have ceased
    // to play.
    if (Acting) DoStop();
}

void UIParticlePlayer::HardStop() {
    if (!Acting) return;
    DoStop();
    DoRecycle();
}

void UIParticlePlayer::DoRecycleControl() {
    if (!MainParticle || !MainParticle->IsPlaying()) DoRecycle();
}

void UIParticlePlayer::DoRecycle() {
    if (!CreatedFromPool) {
        gameObject().Destroy();
        return;
    }
    if (MainParticle) MainParticle->SetTime(0);
    Acting = false;
    gameObject().SetParentInPlace(nullptr);
    ReturnToItsPool(gameObject());
}

void UIParticlePlayer::DoStop() {
    MainParticle->Stop();
}

}  // namespace lark
