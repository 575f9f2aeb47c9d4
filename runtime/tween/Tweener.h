#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/Object.h"
#include "runtime/time/Clock.h"
#include "runtime/tween/Ease.h"

namespace rt {

// A tween, or a sequence when it has parts.
struct TweenState {
    struct Part {
        double at;
        std::shared_ptr<TweenState> tween;
    };

    Owner target;
    Owner owner;
    double duration = 0;
    double delay = 0;
    int loops = 1;
    Ease ease = Ease::OutQuad;
    std::function<void(float)> apply;
    std::vector<std::function<void()>> onUpdate;
    std::vector<std::function<void()>> onComplete;
    std::vector<Part> parts;  // By start time.
    double lastAppendedAt = 0;

    double madeAt = 0;
    std::int64_t madeOnFrame = 0;
    int loop = 0;
    bool inSequence = false;
    bool complete = false;
    bool killed = false;

    bool IsPlaying() const { return !complete && !killed && !target.Expired() && !owner.Expired(); }
};

// Plays the tweens, oldest first. Game code uses Tween.h instead.
class Tweener {
public:
    explicit Tweener(const Clock& clock) : clock_(clock) {}
    static Tweener& Current();

    std::shared_ptr<TweenState> Add(Owner target, float seconds);
    void Kill(const Object& targetOrOwner);

    void Advance();
    void Clear();

private:
    const Clock& clock_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace rt
