/*
 * Switches the sprite mask it refers to on and off by its enabled state.
 */
#pragma once

#include "runtime/render/SpriteRenderer.h"

namespace lark {

class SpriteMaskControl final : public rt::Behaviour {
public:
    rt::Ref<rt::SpriteMask> mask;

    void On() { mask->SetEnabled(true); }
    void Off() { mask->SetEnabled(false); }
};

}  // namespace lark
