#pragma once

#include "runtime/render/Renderer.h"

namespace rt {

// Stand-in: a particle system that keeps time and is drawn as a ring of sparks flying apart.
// Deactivating or disabling it stops it.
class Particles final : public Renderer {
public:
    enum class StopBehaviour {
        StopEmitting,          // The sparks under way finish their flight.
        StopEmittingAndClear,  // Over at once.
    };

    Particles() { sortingLayer = "Effect"; }

    float duration = 1;  // Seconds of game time.
    bool loop = false;
    bool playOnEnable = false;
    Color color;
    float radius = 0.7f;  // How far the sparks fly.

    // Starts from the beginning.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehaviour behaviour = StopBehaviour::StopEmitting);
    // False from the moment it is stopped, whatever is still in the air.
    bool IsPlaying() const;

    // Seconds into the duration.
    float time() const;
    void SetTime(float seconds);

    void Draw(const DrawContext& context) const override;

private:
    enum class State { Idle, Playing, Fading };

    void OnEnable() override;
    void OnDisable() override { state_ = State::Idle; }

    std::vector<Particles*> Family(bool withChildren);
    bool IsOver() const;

    State state_ = State::Idle;
    double startedAt_ = 0;
};

}  // namespace rt
