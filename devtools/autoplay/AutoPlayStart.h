#pragma once

#include <string>

namespace lark::devtools {

// The auto-test panel's start: the engine runs at GlobalDataStorage's AutoPlayTimeScale, the tools
// server (when an address is given) is asked for AutoPlayStartLevel, whose record only updates the
// level cache, and the level scene starts with the cached record of that level, played by the
// automatic player until the level ends. Without a cached record nothing switches: an error line,
// and false.
bool StartAutoPlay(const std::string& toolsServer = {});

}  // namespace lark::devtools
