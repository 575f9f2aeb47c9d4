#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/DataContainerBase.h"
#include "platform/Result.h"
#include "runtime/core/Event.h"

namespace lark {

struct CacheFile {
    std::string name;
    bool isCompressed = false;
    std::function<std::shared_ptr<DataContainerBase>()> makeContainer;
    // A check of the player's file beyond the container's own, against the other data; may be
    // empty.
    std::function<platform::Status(const DataContainerBase&)> check;
};

// Delivers the container in the player's file, or else the one in the shipped file of that name,
// or else null.
// - A player's file that is damaged (not a record, required members missing, values out of range)
//   is set aside as "<name>.bad<N>", with an error line that names both.
// - One that is there but cannot be read now (no descriptor left, an I/O error, no permission)
// stays
//   as it is: the shipped container (or a blank one) comes with isSaveBlocked, so that nothing in
//   this run overwrites the file.
// The completion runs within the call, unless the shipped file has to be fetched.
void LoadCacheFile(const CacheFile& file,
                   rt::Delegate<std::shared_ptr<DataContainerBase>> completion);

}  // namespace lark
