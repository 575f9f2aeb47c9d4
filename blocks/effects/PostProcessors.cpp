#include "blocks/effects/PostProcessors.h"

#include "runtime/input/Input.h"
#include "runtime/time/Clock.h"

namespace lark {

void RipplePostProcessor::Update() {
    const rt::Input& input = rt::Input::Current();
    if (input.PointerHeld()) {
        Amount = MaxAmount;
        RippleMaterial.SetFloat("_CenterX", input.PointerPosition().x);
        RippleMaterial.SetFloat("_CenterY", input.PointerPosition().y);
    }
    RippleMaterial.SetFloat("_Amount", Amount);
    Amount *= Friction;
}

void WaveExplosionPostProcessing::setRadius(float value) {
    radius_ = value;
    mat.SetFloat("_Radius", value);
}

// Every frame the finger is down starts the ring again, and one more routine grows it.
void WaveExplosionPostProcessing::Update() {
    const rt::Input& input = rt::Input::Current();
    if (!input.PointerHeld()) return;
    setRadius(kStartRadius);
    StartRoutine(COPlay(input.PointerPosition()));
}

// The position is not used: the ring always starts in the middle. The radius is not logged at each
// step, which would write hundreds of lines a tap.
rt::Routine WaveExplosionPostProcessing::COPlay(rt::Vec2 /*position*/) {
    mat.SetFloat("_CenterX", 0.5f);
    mat.SetFloat("_CenterY", 0.5f);
    while (radius_ < kEndRadius) {
        setRadius(radius_ + rt::Clock::Current().deltaTime() * kSpeed);
        co_await rt::WaitSeconds(0.01f);
    }
}

}  // namespace lark
