#pragma once

#include "runtime/render/Particles.h"

namespace lark {

// A particle effect that clears itself away when it is stopped: back to its pool, or destroyed.
class UIEffectPlayer : public rt::Behaviour {
public:
    using StopBehaviour = rt::Particles::StopBehaviour;

    rt::Ref<rt::Particles> particle;
    bool playWithChild = true;
    bool CreatedFromPool = false;

    void PoolSetting(bool createFromPool, bool /*autoReturn*/) { CreatedFromPool = createFromPool; }
    bool IsPlayingEffect() const { return particle && particle->IsPlaying(); }

    // Returns the effect's duration, after which `autoReturn` clears it away; 0 without particles.
    float PlayEffect(bool autoReturn);
    virtual void StopEffect(StopBehaviour behaviour = StopBehaviour::StopEmittingAndClear);
    void DoRecycleControl();

private:
    rt::Routine CoAutoReturn(float seconds);
    void DoRecycle();

    rt::TaskHandle autoReturn_;
};

// A simpler player, which clears itself away in the first frame its particles are not playing.
class UIParticlePlayer : public rt::Behaviour {
public:
    rt::Ref<rt::Particles> MainParticle;
    bool CreatedFromPool = false;
    bool Acting = false;

    virtual void Play();
    void PlayWithoutParent();
    void SoftStop();
    void HardStop();

protected:
    void Update() override { DoRecycleControl(); }
    virtual void DoRecycleControl();
    virtual void DoRecycle();
    virtual void DoStop();
};

}  // namespace lark
