/*
 * Breaks the covers that hide a goal object and collects the object once its whole area is bare.
 * The goal registers itself with each slot of its area when attached; a cover that breaks asks its
 * slot for that goal, which then checks its other slots. The sofa is such a goal: it scores,
 * damages and locks its slots and, if the level asks for it, flies to the goal icon as an effect,
 * while the tile itself is already back in the pool.
 */
#include "blocks/tiles/HideTiles.h"

#include <algorithm>

#include "blocks/effects/EffectFactory.h"
#include "blocks/effects/Effector.h"
#include "board/model/IngameDataStorage.h"
#include "board/model/MapDataManager.h"
#include "board/model/TileFactory.h"
#include "board/model/TileSlot.h"
#include "board/pieces/GoalFlight.h"
#include "board/result/ScoreController.h"
#include "data/DefineValues.h"
#include "data/tables/BlockSpec.h"
#include "framework/display/VqSortingGroup.h"
#include "runtime/audio/Audio.h"
#include "runtime/render/SpriteRenderer.h"
#include "runtime/time/Timer.h"
#include "runtime/tween/Tween.h"

namespace lark {
namespace {

// Positions in the level code, counted from 0.
constexpr std::size_t kHitPointsAt = 2;
constexpr std::size_t kTypeAt = 3;
constexpr std::size_t kWidthAt = 5;
constexpr std::size_t kHeightAt = 6;

// 1 where the code has no digit there, or a 0: the level check turns such codes away, and a size
// or hit points of 0 would mean nothing to draw or to break.
int DigitAt(std::string_view code, std::size_t index) {
    // The character '3' gives 3; a code of four characters asked for index 5 gives 1.
    const bool isDigit = index < code.size() && code[index] >= '1' && code[index] <= '9';
    return isDigit ? code[index] - '0' : 1;
}

}  // namespace

// Hide cover.

void TileHideCover::SetOriginalCode(std::string_view levelCode) {
    Tile::SetOriginalCode(levelCode);
    // Read before SetIcon, which appends the hit points to the picture's name.
    hp_ = DigitAt(levelCode, kHitPointsAt);
    SetIcon(code());
}

void TileHideCover::SetIcon(std::string_view iconName) {
    // The name ends in the hit points left, so "X" with 2 left becomes "X2", and each hit that
    // leaves some changes the picture.
    Tile::SetIcon(std::string(iconName) + std::to_string(hp_));
}

void TileHideCover::OnDamage(const Attacker* /*attacker*/) {
    // A cover that is already broken or belongs to no slot ignores the hit.
    if (hp_ <= 0 || !_connectedSlot) return;
    TileSlot& slot = *_connectedSlot;
    --hp_;
    rt::Audio::Current().Play(DefineValues::SFX_ICE);
    if (rt::GameObject* effect =
            EffectFactory::Instance()->PlaceEffect("FX_IceTile", slot.gameObject())) {
        // The timer belongs to the effect and not to this tile, which may go back to the pool
        // below.
        rt::After(effect, kEffectSeconds,
                  [effect] { EffectFactory::Instance()->ReturnEffect(effect); });
    }
    if (hp_ > 0) {
        SetIcon(code());
        return;
    }
    TileFactory::Instance()->ReturnTile(*this);
    // The slot has to lose its cover before the goal is asked at the end, because
    // CheckAllCoverBroken looks for covers in the slots and would still find this one.
    slot.DisConnectedTileCover();
    ScoreController::Instance()->AddEachScore(GameDefine::TILE_HIDDEN_OBJECT_COVER_SCORE);
    DisConnectedSlot();
    if (TileHideGoal* hidden = slot.GetTileModeGoalTile()) hidden->CheckAllCoverBroken();
}

// Hidden goal.

void TileHideGoal::OnAttchedTile(TileSlot& tile) {
    // A pooled goal may still list the slots of its last place.
    connectedAllSlots_.clear();
    for (int c = tile.col(); c < tile.col() + ColRange; ++c) {
        // The tile's slot is the top left corner. At column 2, row 5 with ranges 2 and 3 the area
        // is columns 2 and 3, rows 5, 4 and 3. Cells without a slot are left out and so never hold
        // up the collecting.
        for (int r = tile.row(); r > tile.row() - RowRange; --r) {
            TileSlot* slot = MapDataManager::Instance()->getTileSlot(c, r);
            if (slot && std::ranges::count(connectedAllSlots_, slot) == 0) {
                connectedAllSlots_.push_back(slot);
                slot->ConnectTileModeGoalTle(*this);
            }
        }
    }
}

void TileHideGoal::CheckAllCoverBroken() {
    // One remaining cover is enough to wait. An empty list passes the test as well.
    if (std::ranges::none_of(connectedAllSlots_, &TileSlot::GetConnectedTileCover)) Collecting();
}

// Sofa.

void TileHideSofa::OnFromPool() {
    // SetOriginalCode stretches the tile to its area, so a reused one starts from scale 1 again.
    gameObject().localScale = rt::Vec3::All(1);
    ChangeLayer("Tile", 2);
}

void TileHideSofa::SetOriginalCode(std::string_view code) {
    Tile::SetOriginalCode(code);
    _w = DigitAt(code, kWidthAt);
    _h = DigitAt(code, kHeightAt);
    _type = kTypeAt < code.size() ? code[kTypeAt] : '1';
    // Our picture is one cell large, so it stands for its area at the area's size.
    gameObject().localScale = {static_cast<float>(_w), static_cast<float>(_h), 1};
}

void TileHideSofa::OnAttchedTile(TileSlot& tile) {
    // The base method walks the area by these ranges, so they are set before it is called.
    ColRange = _w;
    RowRange = _h;
    TileHideGoal::OnAttchedTile(tile);
    ReplacePos();
}

void TileHideSofa::ReplacePos() {
    const auto width = static_cast<float>(_w);
    const auto height = static_cast<float>(_h);
    // Moves the picture from the corner slot to the middle of its area: 3 wide and 2 high gives x
    // = 1 and y = -0.5.
    gameObject().localPosition = {width * 0.5f - 0.5f, 0.5f - height * 0.5f, 0};
}

std::string TileHideSofa::FlightTrigger() const {
    // Type '1' is named by its width and other types by their height, with an 'h' if wider than
    // high: type '1' at 2 x 1 gives "SofaA_Y2h", type '2' at 1 x 2 gives "SofaB_G2".
    std::string trigger =
        _type == '1' ? "SofaA_Y" + std::to_string(_w) : "SofaB_G" + std::to_string(_h);
    if (_h < _w) trigger += 'h';
    return trigger;
}

void TileHideSofa::Collecting() {
    // The list is emptied before any slot is damaged, so the loop works on its own copy, and each
    // slot forgets the goal before its hit.
    for (TileSlot* slot : std::exchange(connectedAllSlots_, {})) {
        slot->DisConnectTileModeGoalTile();
        slot->OnDamageBy(static_cast<Tile&>(*this));
        slot->LockByTime(kSlotLockSeconds);
    }
    ScoreController::Instance()->AddEachScore(GameDefine::TILE_HIDDEN_OBJECT_SCORE);
    const std::string& goalCode = GetSpecData().goal_code;
    if (!IngameDataStorage::Instance()->IsGoalBlock(goalCode)) return;  // It stays uncovered.
    IngameDataStorage::Instance()->CollectGoal(goalCode, false);
    FlyToGoal(goalCode);
}

void TileHideSofa::FlyToGoal(const std::string& goalCode) {
    rt::Audio::Current().Play(DefineValues::SFX_COLLECT_SOFA);
    // All that the flight needs is copied now, because the tile goes back to the pool before the
    // effect starts.
    TileSlot* anchor = _connectedSlot;
    const rt::Vec3 from = gameObject().position();
    const std::string trigger = FlightTrigger();
    const int w = _w;
    const int h = _h;
    const rt::Sprite picture{_specData->blockAtlas, code()};
    // The anchor must not keep a pooled tile as its floor.
    if (anchor && anchor->GetConnectedTile() == this) anchor->DisConnectedTile();
    TileFactory::Instance()->ReturnTile(*this);
    DisConnectedSlot();
    // The goal has already been counted by the caller, so without an anchor just the flight is
    // missing.
    if (!anchor) return;

    EffectFactory& effects = *EffectFactory::Instance();
    rt::GameObject* effect = effects.PlaceEffect("FX_Sofa", anchor->gameObject());
    if (!effect) return;
    effect->SetPosition(from);
    if (rt::GameObject* child = effect->FindChild("Picture")) {
        if (auto* sprite = child->Get<rt::SpriteRenderer>()) {
            sprite->sprite = picture;
            sprite->size = {static_cast<float>(w), static_cast<float>(h)};
        }
    }
    auto* effector = effect->Get<Effector>();
    if (effector) effector->Play(trigger);
    goal_flight::Register(*effect);

    const rt::GameObject* icon = goal_flight::FindGoalIcon(goalCode);
    // With no icon to fly to, the effect shrinks where it is and still lands.
    const rt::Vec3 to = icon ? icon->position() : from;
    // Owned by the effect and capturing copies, so nothing here touches the pooled tile.
    rt::After(effect, kTakeOffSeconds, [effect, effector, trigger, goalCode, to, w, h] {
        if (auto* group = effect->Get<VqSortingGroup>()) {
            group->SetSortingLayer(GameDefine::BLOCK_COLLECT_MOVE_LAYER);
            group->Apply();
        }
        if (effector) effector->Play(trigger + "collect");
        effect->localRotation = 0;
        // A 1 x 2 sofa is halved in height and a 2 x 1 one in width, both ending one cell large; a
        // 3 x 3 one shrinks to a third each way.
        const rt::Vec3 size =
            h > w   ? rt::Vec3{1, 0.5f, 1}
            : w > h ? rt::Vec3{0.5f, 1, 1}
                    : rt::Vec3{1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h), 1};
        rt::tween::Scale(*effect, size, kFlightSeconds);
        rt::tween::Move(*effect, to, kFlightSeconds).OnComplete([effect, goalCode] {
            goal_flight::Land(*effect, goalCode);
            // Undoes the shrinking so that the next user of the pooled effect gets it at full
            // size.
            effect->localScale = rt::Vec3::All(1);
            EffectFactory::Instance()->ReturnEffect(effect);
        });
    });
}

}  // namespace lark
