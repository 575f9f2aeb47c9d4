#include "devtools/samples/CoverFlowSample.h"

namespace lark::devtools {

void BuildCoverFlowSample(rt::GameObject& /*root*/) {}

}  // namespace lark::devtools
