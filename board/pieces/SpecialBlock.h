#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "board/pieces/Block.h"

namespace lark {

// The rocket, TNT, UFO and boomerang, and every combination of two of them.
class SpecialBlock : public Block {
public:
    static constexpr std::string_view CREATE_EFFECT_COMPLETE = "create_effect_complete";
    static constexpr std::string_view RUN_COMPLETE = "run_complete";

    bool UseCreateEffect = true;
    SpecialBlockId uniqueID = 0;  // New each time the block leaves the pool.
    bool IsWorkingOnCreateAttack = false;

    // The colour: a general block's code.
    const std::string& Matching_Code() const override { return _matching_code; }
    virtual void SetMatchingCode(std::string_view code) { _matching_code = code; }

    void SetData(const BlockSpec& kind) override;
    void ShowFromPool() override;
    void OnDamageByItem(HardItemController* controller) override;
    void OnDamageBy(const Attacker* attacker) override;
    Attacker AsAttacker() const override { return AttackerOfKind(ATTACKER_KIND::SPECIAL); }
    void OnCompleteSpecialBlocksEffect() override { HideIcon(); }
    void OnDestroyBySpecialBlock() override;

    virtual void Run() { currentState = BLOCK_STATE::ON_ATTACK; }
    virtual void Run(int /*col*/, int /*row*/) { currentState = BLOCK_STATE::ON_ATTACK; }
    virtual void Attack() { currentState = BLOCK_STATE::ON_ATTACK; }
    virtual void Attack(int /*col*/, int /*row*/) { Attack(); }
    virtual void OnCreateAttack() {}

    // Takes the slot at `col` and `row`, which the caller sets first. When the effect has played,
    // the block shows and its slot is checked for a match.
    virtual void PlaceOnBoard() { PlayPlaceEffect(); }
    virtual void PlayPlaceEffect();
    virtual void PlayCreateEffect() {}
    virtual void PlayPlaceReadyEffect() {}
    virtual void PlaceOnBoardByStartItem() {}

    // The slot at `col` and `row`, whether or not the block is still linked to it.
    TileSlot* GetCurrentConnectedSlot() const;

    void AddUFOReadyEffect();
    void RemoveUfoReadyEffect();

    void AddOnComplete(std::function<void(SpecialBlock&)> callback) {
        _OnRunComplete = std::move(callback);
    }
    void RemoveOnComplete() { _OnRunComplete = nullptr; }

    void Shake() {}
    void ForceAttackWhenPlaceReady() {}
    void PlaceEffectCompleteOnStartItem() {}

protected:
    // This appearance of the block, hitting as `kind`.
    Attacker AttackerOfKind(ATTACKER_KIND kind) const {
        return {.kind = kind, .colour = _matching_code, .id = uniqueID, .origin = {col, row}};
    }

    // The dormant place-ready display of the rocket and the boomerang: a drop lock and the effect
    // `kind` ("R" or "B") on the slot, until a flamingo takes the cell and the block fires from it.
    void PlayPlaceReadyEffect(std::string_view kind);
    bool FireIfAFlamingoTookTheCell();

    std::function<void(SpecialBlock&)> _OnRunComplete;
    std::string _matching_code;
    rt::Ref<rt::GameObject> _ufoReadyEffect;
    rt::Ref<rt::GameObject> placeEffect_;
};

}  // namespace lark
