#pragma once

#include <memory>

#include "blocks/specials/BlockMix.h"

namespace lark {

// A UFO swapped with a rocket, TNT or boomerang: lines to every block of the partner's colour,
// each reached block turned into the partner's kind, and then all of them set off 0.1 s apart.
class BlockUFOMix : public BlockMix {
public:
    static constexpr float kLineInterval = 0.05f;
    static constexpr float kSetOffInterval = 0.1f;

    void SetFeeds(Block& feedBlock, TileSlot& feedSlot) {
        feedBlock_ = &feedBlock;
        feedSlot_ = &feedSlot;
    }

    void Run() override { Attack(); }
    using BlockMix::Attack;
    void Attack() override;

protected:
    struct Shot;

    // A target of the partner's kind, whatever its cover, or an ordinary block it may match.
    virtual bool IsPartner(const Block& block) const = 0;
    virtual float LineSeconds() const { return GameDefine::WILD_LINE_EFFECT_DURATION - 0.05f; }
    // Puts the partner's kind, in the run's colour, in the target's place; returns what stands
    // there now. It runs when a line arrives, by which time the pool may have handed this object
    // out again, so it reads the run and not the object.
    virtual Block& Convert(Shot& shot, Block& target) = 0;
    // Just before the set-off.
    virtual void PrepareSetOff(Block& /*special*/) {}
    virtual void SetOff(Shot& shot, Block& special) = 0;

    Block* feedBlock_ = nullptr;
    TileSlot* feedSlot_ = nullptr;

private:
    static void RunSpecials(const std::shared_ptr<Shot>& shot);
    static void PlayBoomEffect(const std::shared_ptr<Shot>& shot);
};

class BlockUFO_Rocket : public BlockUFOMix {
public:
    Attacker AsAttacker() const override { return AttackerOfKind(ATTACKER_KIND::UFO_ROCKET); }

private:
    bool IsPartner(const Block& block) const override;
    float LineSeconds() const override { return GameDefine::WILD_LINE_EFFECT_DURATION; }
    Block& Convert(Shot& shot, Block& target) override;
    void PrepareSetOff(Block& special) override;
    void SetOff(Shot& shot, Block& special) override;
};

class BlockUFO_TNT : public BlockUFOMix {
public:
    Attacker AsAttacker() const override { return AttackerOfKind(ATTACKER_KIND::UFO_TNT); }

private:
    bool IsPartner(const Block& block) const override;
    Block& Convert(Shot& shot, Block& target) override;
    void SetOff(Shot& shot, Block& special) override;
};

class BlockUFO_Boomerang : public BlockUFOMix {
public:
    Attacker AsAttacker() const override { return AttackerOfKind(ATTACKER_KIND::UFO_BOOMERANG); }

private:
    bool IsPartner(const Block& block) const override;
    Block& Convert(Shot& shot, Block& target) override;
    void SetOff(Shot& shot, Block& special) override;
};

// A UFO and an ordinary block as one combination: every block of the colour hit at once. Nothing
// in play makes it.
class BlockUFOGeneral : public BlockMix {
public:
    void Run() override { Attack(); }
    using BlockMix::Attack;
    void Attack() override;
    Attacker AsAttacker() const override { return AttackerOfKind(ATTACKER_KIND::UFO_GENERAL); }
};

}  // namespace lark
