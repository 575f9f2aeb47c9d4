#pragma once

#include "board/pieces/SpecialBlock.h"

namespace lark {

// Stand-in: fires at nothing and has no template, so none can be made yet.
class BlockUFO : public SpecialBlock {};

}  // namespace lark
