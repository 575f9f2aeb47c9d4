#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/TLog.h"
#include "platform/Result.h"
#include "platform/json/Json.h"
#include "runtime/core/Object.h"

namespace lark {

// A record that is kept as a JSON file in the persistent folder.
class DataContainerBase : public rt::Object {
public:
    // Writes the file whole or not at all. A failure is an error line. Writes nothing while
    // isSaveBlocked.
    virtual void SaveDataToTextFile();

    virtual void MapFields(platform::json::Fields& fields) = 0;

    // The members, as JSON pointers ("/myInfo/cash"), without which a file is damaged: a value
    // missing there would make up the player's data out of defaults.
    virtual std::vector<std::string_view> RequiredMembers() const { return {}; }
    // A failure, saying what is wrong, when a well-formed file holds values no game could have
    // made.
    virtual platform::Status Validate() const { return platform::kOk; }

    const bool compression;
    const std::string FileName;
    bool IsDataReady = false;
    // The player's file was there but could not be read in this run: saving would overwrite it.
    bool isSaveBlocked = false;
    // Read from the player's file, not from the shipped one.
    bool isFromPlayersFile = false;

protected:
    DataContainerBase(bool bCompression, std::string fileName);

    // Tagged with the container's class name.
    TLog myLog() const { return TLog(rt::TypeName(typeid(*this))); }

private:
    bool saveBlockReported_ = false;
};

// For Validate: a failure naming the value unless it lies in [least, most].
platform::Status InRange(std::string_view name, std::int64_t value, std::int64_t least,
                         std::int64_t most = std::numeric_limits<std::int64_t>::max());

}  // namespace lark
