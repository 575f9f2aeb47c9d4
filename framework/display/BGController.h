#pragma once

#include "runtime/core/Behaviour.h"

namespace lark {

// Marks a scene's background.
class BGController final : public rt::Behaviour {};

}  // namespace lark
