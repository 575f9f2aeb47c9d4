#pragma once

#include "runtime/core/Math.h"
#include "runtime/render/PostEffect.h"
#include "runtime/time/Routine.h"

namespace lark {

// A ripple under the finger that fades once it lets go. For a camera; no scene of the game has one.
class RipplePostProcessor final : public rt::PostEffect {
public:
    rt::Material RippleMaterial{"ripple"};
    float MaxAmount = 50;   // While the finger is down.
    float Friction = 0.9f;  // Per frame.
    float Amount = 0;

    const rt::Material& material() const override { return RippleMaterial; }

private:
    void Update() override;
};

// A shock-wave ring that grows from the middle of the screen for as long as the finger is down.
// For a camera; no scene of the game has one.
class WaveExplosionPostProcessing final : public rt::PostEffect {
public:
    static constexpr float kStartRadius = -0.2f;
    static constexpr float kEndRadius = 0.6f;
    static constexpr float kSpeed = 0.1f;  // Per second of game time.

    rt::Material mat{"wave"};

    float radius() const { return radius_; }
    void setRadius(float value);

    const rt::Material& material() const override { return mat; }

private:
    void Update() override;
    rt::Routine COPlay(rt::Vec2 position);

    float radius_ = 0;
};

}  // namespace lark
