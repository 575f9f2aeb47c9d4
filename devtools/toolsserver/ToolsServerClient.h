#pragma once

#include <memory>
#include <string>

#include "data/level/LevelData.h"
#include "platform/Result.h"

namespace lark::devtools {

// Stand-in: the level designers' tools server. Asks it for the record of one level by its number;
// nothing is sent yet, so every fetch fails.
platform::Result<std::shared_ptr<LevelData>> FetchLevelFromToolsServer(const std::string& address,
                                                                       int gid);

}  // namespace lark::devtools
