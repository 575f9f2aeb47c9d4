#pragma once

#include <vector>

#include "runtime/storage/Folders.h"

namespace lark {

// Every file the game writes whole, so that the temporary files of a write cut short are known
// as the game's own. A file left off this list only keeps its leftovers.
std::vector<rt::Folders::OwnFile> GameFiles();

}  // namespace lark
