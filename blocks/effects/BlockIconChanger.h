#pragma once

#include <vector>

#include "runtime/core/Behaviour.h"

namespace rt {
class SpriteRenderer;
}

namespace lark {

class Block;

// Lets an effect look like a block: shows a copy of its picture just in front of it.
class BlockIconChanger final : public rt::Behaviour {
public:
    rt::SpriteRenderer* icon = nullptr;  // Set by the template.

    void SetIcon(const Block& block);
};

// Shows the pictures of two merging blocks on their merge effect.
class MixBlockChangeIcons : public rt::Behaviour {
public:
    using Icons = std::vector<rt::SpriteRenderer*>;

    // Set by the template.
    Icons block1Icons;
    Icons block2Icons;

    void SetIcons(const Block& block1, const Block& block2);
};

class TntRocketMergeEffectBlockChangeIcon final : public MixBlockChangeIcons {
public:
    Icons rocketSpritesRenderes;  // Set by the template.

    void SetRocketIcons(const Block& rocket);
};

}  // namespace lark
