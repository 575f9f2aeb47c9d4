#include "blocks/specials/BlockRocket.h"

#include "blocks/BlockFlamingo.h"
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

bool SpreadsSplash(const TileSlot* slot) {
    return slot && MapDataManager::Instance()->IsSplashTile(slot);
}

}  // namespace

struct BlockRocket::Ray {
    Coordi origin;
    Coordi step;
    std::shared_ptr<BlockRocket> attacker;

    // 0 is the slot next to the origin. Null off the board.
    TileSlot* Slot(int index) const {
        return SlotAt({origin.col + step.col * (index + 1), origin.row + step.row * (index + 1)});
    }
};

void BlockRocket::SetDirection(std::string_view code) {
    using enum BLOCK_ROCKET_DIRECTION;
    const char mark = code.size() > 1 ? code[1] : '\0';
    if (mark == 'r') {
        currentDirection_ = rt::Random().Range(0, 2);
        direction_ = currentDirection_ == 0 ? ROW : COL;
    } else if (mark == '0' || mark == '1') {
        currentDirection_ = mark - '0';
        direction_ = mark == '1' ? ROW : COL;
    }
}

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

void BlockRocket::OnDamageBy(Block* attacker) {
    if (CheckBlockCoverOnDamage(attacker) || currentState == BLOCK_STATE::SUPER) return;
    SpecialBlock::OnDamageBy(attacker);
    Run();
}

void BlockRocket::OnDamageFromWild(Block* wild) {
    currentState = BLOCK_STATE::IDLE;
    OnDamageBy(wild);
}

void BlockRocket::Run() {
    if (_connectedSlot) Run(_connectedSlot->col(), _connectedSlot->row());
}

void BlockRocket::Run(int fromCol, int fromRow) {
    Attack(fromCol, fromRow);
    TileSlot* slot = SlotAt({fromCol, fromRow});
    if (_connectedSlot && slot) slot->DestroyBlock();
}

bool BlockRocket::RunEnableState() const {
    return currentState == BLOCK_STATE::IDLE || currentState == BLOCK_STATE::SUPER;
}

void BlockRocket::Attack(int fromCol, int fromRow) {
    if (!RunEnableState()) return;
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
    const std::shared_ptr<BlockRocket> attacker = Snapshot();
    bool splashStarted = false;
    CastRay({origin, step, attacker}, splashStarted);
    CastRay({origin, {-step.col, -step.row}, attacker}, splashStarted);
}

// While its rays run, the pooled rocket may already be back on the board as another rocket. So the
// hits come from a copy that belongs to no scene object and keeps this shot's identity.
std::shared_ptr<BlockRocket> BlockRocket::Snapshot() const {
    auto copy = std::make_shared<BlockRocket>();
    copy->specData = specData;
    copy->uniqueID = uniqueID;
    copy->_matching_code = _matching_code;
    copy->direction_ = direction_;
    copy->currentState = BLOCK_STATE::ON_ATTACK;
    return copy;
}

// Splash spreads along the whole ray from a splash origin. Otherwise it starts behind the first
// splash slot that the rocket meets, in that ray alone.
void BlockRocket::CastRay(const Ray& ray, bool& splashStarted) {
    bool spreads = SpreadsSplash(SlotAt(ray.origin));
    splashStarted |= spreads;

    for (int i = 0; TileSlot* slot = ray.Slot(i); ++i) {
        slot->Lock();
        const float delay = static_cast<float>(i) * GameDefine::ROCKET_INTERVAL;
        rt::After(this, delay, [slot, spreads, attacker = ray.attacker] {
            slot->LockByTime(GameDefine::ROCKET_LOCK_TIME);
            if (spreads) slot->AddSplashTile();
            slot->OnDamageBy(attacker.get());
        });
        if (!splashStarted && SpreadsSplash(slot)) spreads = splashStarted = true;
        if (IsPreventRocket(*slot)) return;
    }
}

bool BlockRocket::IsPreventRocket(const TileSlot& slot) {
    return slot.code() == GameDefine::BLOCK_CUSHION && !slot.GetBlockCover();
}

void BlockRocket::CreateActionEffect(Coordi origin) {
    TileSlot* slot = SlotAt(origin);
    if (!slot) return;
    DropController::Instance()->AddDropLockObject(this);
    rt::After(this, kActionEffectDelay, [this, slot, trigger = "Block_RAction" + LookName()] {
        EffectFactory::Instance()->PlayEffect(
            "FX_Block_RAction", trigger, slot->gameObject(), {},
            [this] { DropController::Instance()->RemoveDropLockObject(this); });
    });
}

void BlockRocket::PlayPlaceReadyEffect() {
    TileSlot* slot = GetCurrentConnectedSlot();
    if (!slot) return;
    DropController::Instance()->AddDropLockObject(this);
    placeEffect_ = EffectFactory::Instance()->PlaceEffect("FX_Block_R", slot->gameObject());
    if (placeEffect_) placeEffect_->Get<Effector>()->Play("Block_R_" + _matching_code + "a");
}

bool BlockRocket::CheckIsThereFlamingo() {
    if (!dynamic_cast<BlockFlamingo*>(TileSlot::GetBlockFromTile(GetCurrentConnectedSlot()))) {
        return false;
    }
    DropController::Instance()->RemoveDropLockObject(this);
    EffectFactory::Instance()->ReturnEffect(std::exchange(placeEffect_, nullptr));
    Run(col, row);
    return true;
}

void BlockRocket::DefaultRotate() {
    constexpr std::array kDegrees{-301.4f, 0.0f, -58.6f};
    if (currentDirection_ >= 1 && currentDirection_ <= std::ssize(kDegrees)) {
        gameObject().localRotation = kDegrees[currentDirection_ - 1];
    }
}

}  // namespace lark
