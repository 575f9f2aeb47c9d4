#pragma once

#include <cstdint>
#include <functional>
#include <list>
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

    // A list, so that a callback stays in place while it adds another.
    using Callbacks = std::list<std::function<void()>>;

    Owner target;
    Owner owner;
    double duration = 0;
    double delay = 0;
    int loops = 1;
    Ease ease = Ease::OutQuad;
    std::function<void(float)> apply;
    Callbacks onUpdate;
    Callbacks onComplete;
    std::vector<Part> parts;  // By start time.
    double lastAppendedAt = 0;

    double madeAt = 0;
    std::int64_t madeOnFrame = 0;
    int loop = 0;
    const TweenState* sequence = nullptr;  // The one it is a part of.
    bool complete = false;
    bool killed = false;

    bool IsOrphaned() const {
        return target.Expired() || owner.Expired() || (sequence && sequence->IsOrphaned());
    }
    bool IsPlaying() const {
        return !complete && !killed && !target.Expired() && !owner.Expired() &&
               (!sequence || sequence->IsPlaying());
    }
};

// Plays the tweens, oldest first. Game code uses Tween.h instead.
class Tweener {
public:
    explicit Tweener(const Clock& clock) : clock_(clock) {}
    static Tweener& Current();

    std::shared_ptr<TweenState> Add(Owner target, float seconds);
    void Kill(const Object& targetOrOwner);

    void Advance();
    void EndAll();
    // The only place where tweens go away, so none does while it plays. False when there were none.
    bool FreeEnded();

private:
    const Clock& clock_;
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace rt
