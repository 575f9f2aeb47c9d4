#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/DataContainerBase.h"
#include "runtime/core/Event.h"

namespace lark {

struct CacheFile {
    std::string name;
    bool isCompressed = false;
    std::function<std::shared_ptr<DataContainerBase>()> makeContainer;
};

// Delivers the container in the player's file, or else the one in the shipped file of that name,
// or else null. A player's file that cannot be used is set aside, so that no save overwrites it.
// The completion runs within the call, unless the shipped file has to be fetched.
void LoadCacheFile(const CacheFile& file,
                   rt::Delegate<std::shared_ptr<DataContainerBase>> completion);

}  // namespace lark
