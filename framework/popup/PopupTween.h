#pragma once

#include "runtime/core/Event.h"
#include "runtime/core/GameObject.h"

namespace lark {

// Unrolls a popup's plate and pops its three sections in one after another. Any part may be
// missing. The callbacks come while the last tween is still playing.
class PopupTween final : public rt::Behaviour {
public:
    rt::Ref<rt::GameObject> MainBG;
    rt::Ref<rt::GameObject> UITop;
    rt::Ref<rt::GameObject> UiMid;
    rt::Ref<rt::GameObject> UIBot;

    void ShowPopup(rt::Delegate<> callback = {});
    void ClosePopup(rt::Delegate<> callback = {});

    // The routine that ShowPopup starts, for a caller that runs it itself.
    rt::Routine ShowTweenStart(rt::Delegate<> callback = {});

private:
    rt::Routine CoClose(rt::Delegate<> callback);
    void SetSectionsActive(bool active);
};

}  // namespace lark
