#pragma once

#include "runtime/core/GameObject.h"

namespace lark::devtools {

// Stand-in: fills a scene's root with the cover-flow sample strip. Empty for now.
void BuildCoverFlowSample(rt::GameObject& root);

}  // namespace lark::devtools
