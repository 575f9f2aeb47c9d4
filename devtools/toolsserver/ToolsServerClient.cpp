#include "devtools/toolsserver/ToolsServerClient.h"

namespace lark::devtools {

platform::Result<std::shared_ptr<LevelData>> FetchLevelFromToolsServer(const std::string& /*address*/,
                                                                       int gid) {
    return platform::Failure{"The tools server cannot be asked for level " + std::to_string(gid) +
                             " yet"};
}

}  // namespace lark::devtools
