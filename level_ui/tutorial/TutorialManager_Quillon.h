#pragma once

#include <functional>

#include "runtime/core/Behaviour.h"

namespace lark {

// Stand-in: the gate that a level's tutorial would hold before the first move. It shows nothing.
class TutorialManager_Quillon final : public rt::Behaviour {
public:
    static TutorialManager_Quillon* Instance() { return instance_; }

    void CheckTutorial(const std::function<void()>& onClose) { onClose(); }

private:
    void Awake() override { instance_ = this; }

    static inline rt::Ref<TutorialManager_Quillon> instance_;
};

}  // namespace lark
