#pragma once

#include "runtime/core/Behaviour.h"
#include "runtime/core/Event.h"
#include "runtime/core/Math.h"

namespace rt {
class RectTransform;
struct PointerEvent;
}  // namespace rt

namespace lark {

class UIEffectPlayer;

// The target of a slot's draggable icon: near enough is closer than `Tolerance` canvas units.
// Glows while the icon hovers over it.
class UIDropArea final : public rt::Behaviour {
public:
    static constexpr float Tolerance = 200;

    // Lights the glow and answers true when `pos` (an anchored position in the area's parent)
    // lies within the tolerance; otherwise stops a glow.
    bool AmIInDropArea(rt::Vec3 pos);
    void PlayEffect();
    void ReturnEffect();
    void DropSuccess() { ReturnEffect(); }
    bool IsGlowing() const;

private:
    rt::Ref<UIEffectPlayer> effect_;
};

// A slot's icon that the player drags onto its drop area. It rests diagonally off the area, towards
// the middle of the screen, its pointer turned towards the area.
class UIDragDrop final : public rt::Behaviour {
public:
    static constexpr float slotPositionX = 500;
    static constexpr float slotPositionY = 450;

    rt::Ref<UIDropArea> targetDropArea;
    rt::Ref<rt::GameObject> drapAreaPointer;
    rt::Ref<rt::GameObject> iconImage;
    rt::Ref<rt::GameObject> infoObject;
    rt::Delegate<> onDropSuccess;

    // Places the icon for the area's quarter of the screen and answers the angle the tutorial's
    // finger turns by.
    float SetPosition();
    float CalcPosition(int nPos);
    void SetEffect(rt::GameObject* effect, rt::GameObject* effectFinger);
    void SetEffects(bool show);

    // Pointer positions in screen pixels.
    void OnDragBegin(rt::Vec2 pointer);
    void OnDrag(rt::Vec2 pointer);
    void OnDragEnd();

    rt::Vec3 dragBeginPosition;

private:
    void Awake() override;
    rt::Vec3 ToCanvas(rt::Vec2 pointer) const;

    rt::Vec3 realtimeDragPosition;
    rt::Vec3 dragDeltaBeginPosition;
    rt::Vec3 dragDeltaPosition;
    rt::Ref<rt::GameObject> goDragSlotEffect;
    rt::Ref<rt::GameObject> goDragFingerEffect;
};

}  // namespace lark
