#pragma once

#include "framework/ui/UIObject.h"

namespace lark {

class UIEffectPlayer;

// A window that opens and closes with a punch and, if it has them, with particle effects.
class UIObjectWithEffectBase : public UIObjectBase {
public:
    rt::Ref<UIEffectPlayer> openEffect;
    rt::Ref<UIEffectPlayer> closeEffect;
    rt::Delegate<> eventOpenAnimationEnd;
    rt::Delegate<> eventCloseAnimationEnd;

    void UIOpen() override;
    void UIClose() override;

    // Runs `onEnd` when the effect's duration is over, unless another effect is played first. The
    // effect is never returned to its pool, whatever the flag says.
    void PlayEffect(UIEffectPlayer* effect, bool autoReturnEffectPool, rt::Delegate<> onEnd = {});

    // `endAnimation` runs at once, not when the punch is over.
    virtual void PlayOpenAnimation(const rt::Delegate<>& endAnimation);
    virtual void PlayCloseAnimation(const rt::Delegate<>& endAnimation);

private:
    void Punch();

    rt::TaskHandle currentRoutine_;
};

}  // namespace lark
