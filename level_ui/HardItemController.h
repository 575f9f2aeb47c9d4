#pragma once

#include "runtime/core/Behaviour.h"

namespace lark {

// Stand-in: what an in-level item hands to the block it hits. No item can be used yet.
class HardItemController : public rt::Behaviour {};

}  // namespace lark
