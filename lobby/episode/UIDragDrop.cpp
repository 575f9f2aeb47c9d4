/*
 * Lets the player drag an icon onto a target and drop it there. SetPosition comes first: it moves
 * the icon to its resting place, stores that place in dragBeginPosition and aims the pointer at
 * the target. OnDragBegin notes where the finger went down, OnDrag moves the icon by the travel
 * since then and asks the drop area whether it is near, and OnDragEnd asks once more, reports a
 * hit through onDropSuccess and puts the icon back. The drop area holds on to its glow effect
 * between these questions.
 */
#include "lobby/episode/UIDragDrop.h"

#include <cmath>
#include <optional>

#include "data/DefineValues.h"
#include "framework/display/ScreenSize.h"
#include "framework/ui/UIEffectPlayer.h"
#include "lobby/effects/ParticlePoolManager.h"
#include "runtime/core/GameObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Layout.h"

namespace lark {
namespace {

constexpr float kPointerDistance = 120;
constexpr float kDegrees = 57.29578f;

}  // namespace

bool UIDropArea::AmIInDropArea(rt::Vec3 pos) {
    const rt::Vec3 own = gameObject().localPosition;
    const rt::Vec2 apart = rt::Vec2{own.x, own.y} - rt::Vec2{pos.x, pos.y};
    // Depth is ignored and the edge counts as outside: an icon 120 by 150 units off is about 192
    // away and hits, one 120 by 160 off is exactly 200 away and misses.
    if (apart.Length() < Tolerance) {
        PlayEffect();
        return true;
    }
    if (effect_ && effect_->IsPlayingEffect()) ReturnEffect();
    return false;
}

void UIDropArea::PlayEffect() {
    if (!effect_) {
        if (ParticlePoolManager* pool = ParticlePoolManager::Instance())
            effect_ = pool->PlayParticle(LobbyEffect::Particle_SlotLoop, &gameObject(), false);
    }
    if (effect_ && !effect_->IsPlayingEffect()) effect_->PlayEffect(false);
}

void UIDropArea::ReturnEffect() {
    if (!effect_) return;
    UIEffectPlayer* glow = effect_.get();
    // Forgotten before it is stopped, so the next PlayEffect asks the pool again instead of
    // restarting this one.
    effect_ = nullptr;
    glow->StopEffect();
}

bool UIDropArea::IsGlowing() const {
    return effect_ && effect_->IsPlayingEffect();
}

void UIDragDrop::Awake() {
    if (drapAreaPointer) drapAreaPointer->SetActive(true);
}

float UIDragDrop::SetPosition() {
    int quarter = 2;
    if (targetDropArea) {
        quarter = ScreenSize::GetWhereAmIOnScreen(rt::UiScreenPosition(targetDropArea->gameObject()));
    }
    // CalcPosition adds its offset to the present position, so the resting place is read after it,
    // and a second call would shift the icon again.
    const float angle = CalcPosition(quarter);
    dragBeginPosition = gameObject().localPosition;
    // The pointer looks at the area from wherever the icon now rests.
    if (drapAreaPointer && targetDropArea) {
        const rt::Vec3 towards = targetDropArea->gameObject().localPosition - dragBeginPosition;
        const float heading = std::atan2(towards.y, towards.x) * kDegrees;
        // The icon's own turn is taken out because the pointer's angle and place are relative to
        // it. With the icon 500 to the right of the area and turned by -45, the heading is 180,
        // the local angle 225, and the pointer sits near (-85, -85).
        const float local = heading - gameObject().localRotation;
        drapAreaPointer->localRotation = local;
        drapAreaPointer->localPosition = {kPointerDistance * std::cos(local / kDegrees),
                                          kPointerDistance * std::sin(local / kDegrees), 0};
    }
    return angle;
}

float UIDragDrop::CalcPosition(int nPos) {
    struct Place {
        rt::Vec3 offset;
        std::optional<float> turn;
        float angle;
    };
    Place place{{}, std::nullopt, 0};
    switch (nPos) {
        case 0: place = {{slotPositionX, -slotPositionY, 0}, -135.0f, -135}; break;
        case 1: place = {{0, -slotPositionY, 0}, -225.0f, -225}; break;
        case 2: place = {{}, std::nullopt, 45}; break;
        case 3: place = {{slotPositionX, 0, 0}, -45.0f, -45}; break;
        default: break;
    }
    gameObject().localPosition += place.offset;
    if (infoObject) infoObject->localPosition += place.offset;
    if (place.turn) gameObject().localRotation = *place.turn;
    // The picture stays upright inside the turned object.
    if (iconImage) iconImage->localRotation = -gameObject().localRotation;
    return place.angle;
}

void UIDragDrop::SetEffect(rt::GameObject* effect, rt::GameObject* effectFinger) {
    goDragSlotEffect = effect;
    goDragFingerEffect = effectFinger;
    SetEffects(true);
}

void UIDragDrop::SetEffects(bool show) {
    if (drapAreaPointer) drapAreaPointer->SetActive(show);
    if (goDragSlotEffect) goDragSlotEffect->SetActive(show);
    if (goDragFingerEffect) goDragFingerEffect->SetActive(show);
}

rt::Vec3 UIDragDrop::ToCanvas(rt::Vec2 pointer) const {
    // The canvas's own scale, which a resized window changes; the game's copy follows it.
    const auto* canvas = gameObject().GetInParents<rt::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : DefineValues::CanvasScaleFactor;
    // A scale of zero or less is not stored, and the division then uses the last one kept. With a
    // scale of 2, pixel (300, 100) becomes (150, 50).
    if (scale > 0) DefineValues::CanvasScaleFactor = scale;
    return {pointer.x / DefineValues::CanvasScaleFactor, pointer.y / DefineValues::CanvasScaleFactor,
            0};
}

void UIDragDrop::OnDragBegin(rt::Vec2 pointer) {
    dragDeltaBeginPosition = ToCanvas(pointer);
    SetEffects(false);
}

void UIDragDrop::OnDrag(rt::Vec2 pointer) {
    realtimeDragPosition = ToCanvas(pointer);
    dragDeltaPosition = realtimeDragPosition - dragDeltaBeginPosition;
    // Worked out from the resting place and the whole travel, not from the last step, so repeated
    // events add up no error.
    gameObject().localPosition = {dragBeginPosition.x + dragDeltaPosition.x,
                                  dragBeginPosition.y + dragDeltaPosition.y,
                                  gameObject().localPosition.z};
    if (targetDropArea) targetDropArea->AmIInDropArea(gameObject().localPosition);
}

void UIDragDrop::OnDragEnd() {
    SetEffects(true);
    // Judged where the icon was let go, so this must come before it returns to its resting place.
    // Hit or miss, it returns.
    if (targetDropArea && targetDropArea->AmIInDropArea(gameObject().localPosition)) {
        if (onDropSuccess) onDropSuccess();
        targetDropArea->ReturnEffect();
    }
    gameObject().localPosition = dragBeginPosition;
}

}  // namespace lark
