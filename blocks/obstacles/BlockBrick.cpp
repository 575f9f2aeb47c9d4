/*
 * Runs bricks that take several hits, change their picture after each one and bring down adjoining
 * bricks of the same code when they break. Matches, attackers and items all end in Damage, which
 * takes one hit point and then either redraws through SetIcon or calls Die. The picture is a child
 * object that ChooseLook picks from the hit points and the bricks to the left and right. Die
 * passes the break on through timers, so a group falls as a wave.
 */
#include "blocks/obstacles/BlockBrick.h"

#include <algorithm>

#include "blocks/obstacles/ObstacleRules.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileSlot.h"
#include "board/result/ScoreController.h"
#include "data/DefineValues.h"
#include "data/tables/BlockSpec.h"
#include "runtime/render/SpriteRenderer.h"

namespace lark {
namespace {

constexpr float kEffectSeconds = 0.8f;
constexpr float kChainSeconds = 0.1f;
constexpr int kLooksPerPosition = 9;  // One per hit point a code's digit can give.

const BlockBrickStorage& StorageFor(const Block& brick) {
    // Both sets are built at the first call and kept, so later redraws only look names up.
    static const BlockBrickStorage red = BlockBrickStorage::ForCode(
        GameDefine::BLOCK_BRICK_RED_DEFAULT_CODE, brick.GetSpecData().blockAtlas);
    static const BlockBrickStorage gray = BlockBrickStorage::ForCode(
        GameDefine::BLOCK_BRICK_GRAY_DEFAULT_CODE, brick.GetSpecData().blockAtlas);
    return brick.code() == GameDefine::BLOCK_BRICK_RED_DEFAULT_CODE ? red : gray;
}

bool HoldsBrick(const TileSlot* slot) {
    // An empty slot counts as no brick, since the cast of a null block is null. Red and gray both
    // pass.
    return slot && dynamic_cast<const BlockBrick*>(slot->getBlock());
}

}  // namespace

BlockBrickStorage BlockBrickStorage::ForCode(std::string_view code, std::string atlas) {
    BlockBrickStorage storage{.atlas = std::move(atlas)};
    const auto fill = [code](std::vector<std::string>& looks, const char* position) {
        // Hit points start at 1 and the list at 0, so the name for hp sits at hp - 1.
        for (int hp = 1; hp <= kLooksPerPosition; ++hp) {
            looks.push_back(std::string(code) + std::to_string(hp) + '_' + position);
        }
    };
    fill(storage.midBrickPrefabs, "mid");
    fill(storage.onlyBrickPrefabs, "only");
    fill(storage.leftBrickPrefab, "left");
    fill(storage.rightBrickPrefab, "right");
    return storage;
}

rt::GameObject& BlockBrickStorage::GetObject(BRICK_POS_TYPE type, int hp,
                                             rt::GameObject& parent) const {
    using enum BRICK_POS_TYPE;
    const std::vector<std::string>& looks = type == MID     ? midBrickPrefabs
                                            : type == LEFT  ? leftBrickPrefab
                                            : type == RIGHT ? rightBrickPrefab
                                                            : onlyBrickPrefabs;
    // With 5 hit points this is index 4, the name with "5_"; more than 9 stays on the ninth look.
    const auto index = std::clamp<std::size_t>(hp - 1, 0, looks.size() - 1);
    rt::GameObject& look = parent.CreateChild("BrickLook");
    auto& sprite = look.Add<rt::SpriteRenderer>();
    sprite.sprite = {atlas, looks.at(index)};
    if (const auto* own = parent.Get<rt::SpriteRenderer>()) {
        sprite.SetSorting(own->sortingLayer, own->sortingOrder);
    }
    return look;
}

void BlockBrick::ShowFromPool() {
    // Die returns at once while this flag is set, so a reused brick could not break without the
    // reset.
    _isDie = false;
    hp_ = 5;
    WithHitPoints::ShowFromPool();
    HideIcon();  // The look piece is the picture.
}

void BlockBrick::SetIcon(std::string_view /*spriteName*/) {
    // The sprite name is ignored because the look depends on the hit points and the neighbours.
    SetLocationType();
}

void BlockBrick::OnMatchingAround() {
    Damage();
}

void BlockBrick::OnDamageBy(const Attacker* /*attacker*/) {
    Damage();
}

void BlockBrick::OnDamageByItem(HardItemController* /*controller*/) {
    OnDamageBy(nullptr);
}

bool BlockBrick::CheckBlockCoverOnMatching() {
    return obstacle::CoverSpares(*this);
}

void BlockBrick::PlayBreakEffect() {
    // Runs before the hit point is taken, so more than 1 means that the brick survives this hit.
    // The last hit leaves the sound to Die.
    if (hp_ > 1) obstacle::PlaySound(DefineValues::SFX_BRICK_5_2);
    if (_connectedSlot) {
        obstacle::ShowEffectFor("FX_BrickA", _connectedSlot->gameObject(), kEffectSeconds);
    }
}

void BlockBrick::Damage() {
    if (CheckBlockCoverOnMatching() || hp_ <= 0 || !_connectedSlot) return;
    PlayBreakEffect();
    --hp_;
    if (hp_ == 0) {
        Die();
    } else {
        // Redraws with the lowered count: a brick going from 5 to 4 now takes the look at index 3.
        SetIcon(code());
    }
}

void BlockBrick::Die() {
    if (_isDie) return;
    // Set before the chain starts, so a brick reached from two sides scores and spreads only once.
    _isDie = true;
    obstacle::PlaySound(DefineValues::SFX_BRICK_1);
    ScoreController::Instance()->AddEachScore(GameDefine::SOIL_SCORE);
    TileSlot* slot = _connectedSlot;
    if (!slot) return;

    // The chain does not read hit points, so a full neighbour falls too. In a row of three,
    // hitting out the first breaks the second about 0.1 s later and the third about 0.2 s later.
    for (TileSlot* next : MapDataManager::Instance()->getTileSlot4Dir(*slot)) {
        if (!next || next->code() != code()) continue;
        // The neighbour's slot is asked again when the timer fires: it may have been emptied or
        // refilled meanwhile.
        obstacle::AfterHoldingTheTurn(*next, kChainSeconds, [next] {
            auto* brick = dynamic_cast<BlockBrick*>(next->getBlock());
            if (!brick) return;
            obstacle::ShowEffectFor("FX_BrickB", next->gameObject(), kEffectSeconds);
            brick->Die();
        });
    }
    // Comes last because the loop above still compares this brick's code.
    slot->DestroyBlock();
}

void BlockBrick::ChooseLook(const BlockBrickStorage& storage) {
    DestroyLook();
    const MapDataManager* map = MapDataManager::Instance();
    const bool left = map && HoldsBrick(map->getTileSlot(col - 1, row));
    const bool right = map && HoldsBrick(map->getTileSlot(col + 1, row));
    using enum BRICK_POS_TYPE;
    // The type names the brick's place in its row: a brick with a neighbour only on its left is
    // the RIGHT end. Columns 2, 3 and 4 give LEFT, MID and RIGHT.
    const BRICK_POS_TYPE type = left && right ? MID : left ? RIGHT : right ? LEFT : ONLY;
    rt::GameObject& look = storage.GetObject(type, hp_, gameObject());
    look.localPosition = {};
    look.localScale = rt::Vec3::All(1);
    _idleObject = &look;
}

void BlockBrick::DestroyLook() {
    // The pointer is cleared as the look goes, so a second call does nothing.
    if (_idleObject) std::exchange(_idleObject, nullptr)->DestroyNow();
}

void BlockBrickRed::SetLocationType() {
    ChooseLook(StorageFor(*this));
}

void BlockBrickRed::Die() {
    // Tested here as well, because the base call sets the flag itself.
    if (_isDie) return;
    BlockBrick::Die();
    DestroyLook();
}

void BlockBrickGray::SetLocationType() {
    ChooseLook(StorageFor(*this));
}

void BlockBrickGray::Die() {
    if (_isDie) return;
    BlockBrick::Die();
    DestroyLook();
}

}  // namespace lark
