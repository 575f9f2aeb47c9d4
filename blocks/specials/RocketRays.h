#pragma once

#include "board/model/BoardTypes.h"
#include "board/pieces/Attacker.h"
#include "runtime/core/Object.h"

namespace lark {

// A rocket's ray: from the slot after `origin`, one slot every tenth of a second along `step`,
// until the edge or an uncovered cushion. Each slot is locked at once and again for `lockSeconds`
// when hit. The hits come from `attacker`; the timers belong to `owner`.
//
// Splash spreads along the whole ray when `splashFrom` is a splash slot. Otherwise it starts
// behind the first splash slot the ray meets, unless `splashStarted` says an earlier ray of the
// same shot has begun already.
struct RocketRay {
    Coordi origin;
    Coordi step;
    float lockSeconds;
    Attacker attacker;

    void Cast(rt::Object& owner, Coordi splashFrom, bool& splashStarted) const;
};

}  // namespace lark
