/*
 * Fires a rocket as two opposite rays from one cell. Matches and hits go through the cover check
 * to Run, which calls Attack and then empties the slot; Attack checks the state, and RunHost plays
 * the effect and casts the rays. OnCreateAttack goes straight to RunHost, so it neither looks at
 * the state nor touches a slot. Direction and colour together choose the icon and the effect's
 * trigger.
 */
#include "blocks/specials/BlockRocket.h"

#include "blocks/specials/RocketRays.h"

#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "board/flow/DropController.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "data/DefineValues.h"
#include "runtime/audio/Audio.h"
#include "runtime/core/Random.h"

namespace lark {
namespace {

constexpr float kActionEffectDelay = 0.05f;

TileSlot* SlotAt(Coordi cell) {
    return MapDataManager::Instance()->getTileSlot(cell.col, cell.row);
}

}  // namespace

void BlockRocket::SetDirection(std::string_view code) {
    using enum BLOCK_ROCKET_DIRECTION;
    // A code shorter than two characters gives '\0', which matches no case and leaves the
    // direction as it was.
    const char mark = code.size() > 1 ? code[1] : '\0';
    if (mark == 'r') {
        currentDirection_ = rt::Random().Range(0, 2);
        direction_ = currentDirection_ == 0 ? ROW : COL;
    } else if (mark == '0' || mark == '1') {
        currentDirection_ = mark - '0';
        direction_ = mark == '1' ? ROW : COL;
    }
}

// Setting a direction does not redraw the icon, so it should be known before the colour is set, or
// SetIcon called again afterwards.
void BlockRocket::SetMatchingCode(std::string_view code) {
    SpecialBlock::SetMatchingCode(code);
    SetIcon();
}

void BlockRocket::SetIcon() {
    if (!_matching_code.empty()) SetIcon(std::string(GameDefine::ROCKET).append(LookName()));
}

std::string BlockRocket::LookName() const {
    return (direction_ == BLOCK_ROCKET_DIRECTION::ROW ? "1_" : "0_") + _matching_code;
}

void BlockRocket::OnMatching(bool /*useEffect*/) {
    if (!CheckBlockCoverOnMatching()) Run();
}

void BlockRocket::OnDamageBy(const Attacker* attacker) {
    if (CheckBlockCoverOnDamage(attacker) || currentState == BLOCK_STATE::SUPER) return;
    SpecialBlock::OnDamageBy(attacker);
    Run();
}

void BlockRocket::OnDamageFromWild(const Attacker* wild) {
    // Lifts the SUPER state, which would make OnDamageBy ignore the hit. A cover is still asked
    // first.
    currentState = BLOCK_STATE::IDLE;
    OnDamageBy(wild);
}

void BlockRocket::Run() {
    if (_connectedSlot) Run(_connectedSlot->col(), _connectedSlot->row());
}

void BlockRocket::Run(int fromCol, int fromRow) {
    Attack(fromCol, fromRow);
    TileSlot* slot = SlotAt({fromCol, fromRow});
    // A rocket in no slot must not empty the cell it fires from, which may hold some other block.
    if (_connectedSlot && slot) slot->DestroyBlock();
}

bool BlockRocket::RunEnableState() const {
    return currentState == BLOCK_STATE::IDLE || currentState == BLOCK_STATE::SUPER;
}

void BlockRocket::Attack(int fromCol, int fromRow) {
    if (!RunEnableState()) return;
    // Set before the rays start, so that an Attack called again meanwhile returns at once.
    currentState = BLOCK_STATE::ON_ATTACK;
    RunHost({fromCol, fromRow});
    if (TileSlot* slot = SlotAt({fromCol, fromRow})) slot->LockByTime(GameDefine::ROCKET_LOCK_TIME);
    rt::Audio::Current().Play(DefineValues::SFX_ROCKET);
}

void BlockRocket::OnCreateAttack() {
    rt::Audio::Current().Play(DefineValues::SFX_ROCKET);
    RunHost({col, row});
}

void BlockRocket::RunHost(Coordi origin) {
    CreateActionEffect(origin);
    // Right and then left, or down and then up.
    const Coordi step = direction_ == BLOCK_ROCKET_DIRECTION::ROW ? Coordi{1, 0} : Coordi{0, -1};
    Attacker attacker = AsAttacker();
    attacker.origin = origin;
    // One flag serves both casts instead of one for each ray.
    bool splashStarted = false;
    RocketRay{origin, step, GameDefine::ROCKET_LOCK_TIME, attacker}.Cast(*this, origin,
                                                                         splashStarted);
    RocketRay{origin, {-step.col, -step.row}, GameDefine::ROCKET_LOCK_TIME, attacker}.Cast(
        *this, origin, splashStarted);
}

Attacker BlockRocket::AsAttacker() const {
    Attacker rocket = AttackerOfKind(ATTACKER_KIND::ROCKET);
    rocket.direction = direction_;
    return rocket;
}

void BlockRocket::CreateActionEffect(Coordi origin) {
    TileSlot* slot = SlotAt(origin);
    // Returns before the drop lock is taken, because only the end of the effect releases it.
    if (!slot) return;
    DropController::Instance()->AddDropLockObject(this);
    // The trigger is built now, for example "Block_RAction0_b3", as the rocket may be back in the
    // pool when the delay ends. From then on the pointer serves only as the key of the lock.
    rt::After(this, kActionEffectDelay, [this, slot, trigger = "Block_RAction" + LookName()] {
        EffectFactory::Instance()->PlayEffect(
            "FX_Block_RAction", trigger, slot->gameObject(), {},
            [this] { DropController::Instance()->RemoveDropLockObject(this); });
    });
}

void BlockRocket::PlayPlaceReadyEffect() {
    SpecialBlock::PlayPlaceReadyEffect(GameDefine::ROCKET);
}

bool BlockRocket::CheckIsThereFlamingo() {
    return FireIfAFlamingoTookTheCell();
}

void BlockRocket::DefaultRotate() {
    constexpr std::array kDegrees{-301.4f, 0.0f, -58.6f};
    if (currentDirection_ >= 1 && currentDirection_ <= std::ssize(kDegrees)) {
        gameObject().localRotation = kDegrees[currentDirection_ - 1];
    }
}

}  // namespace lark
