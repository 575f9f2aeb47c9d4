#pragma once

#include "board/pieces/SpecialBlock.h"

namespace lark {

// The colour bomb: sends a line to every matchable block of its colour, one after another, and
// then breaks them all at once and leaves the board.
class BlockUFO : public SpecialBlock {
public:
    static constexpr float kLineInterval = 0.05f;
    static constexpr float kWaitBeforeHit = 0.5f;
    static constexpr float kWaitBeforeClose = 0.36f;
    static constexpr float kBodySeconds = 0.8f;
    static constexpr float kLineSeconds = 1.4f;

    void ShowFromPool() override;
    void SetIcon(std::string_view spriteName) override;
    void OnDamageBy(const Attacker* attacker) override;
    void OnDamageByItem(HardItemController* /*controller*/) override { OnDamageBy(nullptr); }
    Attacker AsAttacker() const override { return AttackerOfKind(ATTACKER_KIND::UFO); }

    // Once: a UFO that is busy ignores the call.
    void Run() override;
    void OnCreateAttack() override;
    // Locks its slot, draws a colour and fires, going back to the pool at once.
    void ForceAttack();

    bool isRun() const { return isRun_; }

private:
    struct Shot;

    void Execute(bool byRun);
    static void Attack(Shot& shot);
    static void PlayBoomEffect(Shot& shot);

    bool isRun_ = false;
};

}  // namespace lark
