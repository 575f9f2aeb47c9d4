#pragma once

#include <string_view>

namespace lark {

class SpecialBlock;
struct BlockSpec;

// Whether the level scene has the kind's template, the one thing that makes a kind built.
bool IsKindBuilt(const BlockSpec& kind);

// A new special block or combination. Null, and the error line "The block kind "T" is not built
// yet", for a kind that has no template so far; the caller ends its step without it.
SpecialBlock* MakeSpecialBlockIfBuilt(std::string_view code);

}  // namespace lark
