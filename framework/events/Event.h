#pragma once

#include "runtime/core/Event.h"

namespace lark {

// Base of the records that describe something that happened.
struct Event {};

using EventHandler = rt::Delegate<const Event&>;

}  // namespace lark
