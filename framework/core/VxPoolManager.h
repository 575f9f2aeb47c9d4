#pragma once

#include <string_view>

#include "runtime/core/Behaviour.h"

namespace lark {

// The level scene's way into the pools "Block" and "Effect", which the scene creates. A missing
// pool or template is an error line, and null where an object was asked for.
class VxPoolManager final : public rt::Behaviour {
public:
    static VxPoolManager* Instance() { return instance_; }

    rt::GameObject* GetBlock(std::string_view templateName);
    void ReturnBlock(const rt::Behaviour& block);

    rt::GameObject* GetEffect(std::string_view templateName);
    void ReturnEffect(rt::GameObject& effect);

private:
    void Awake() override { instance_ = this; }

    static inline rt::Ref<VxPoolManager> instance_;
};

}  // namespace lark
