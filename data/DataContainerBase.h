#pragma once

#include <string>

#include "framework/core/TLog.h"
#include "platform/json/Json.h"
#include "runtime/core/Object.h"

namespace lark {

// A record that is kept as a JSON file in the persistent folder.
class DataContainerBase : public rt::Object {
public:
    // Writes the file whole or not at all. A failure is an error line.
    virtual void SaveDataToTextFile();

    virtual void MapFields(platform::json::Fields& fields) = 0;

    // False when a well-formed file still holds too little to play with.
    virtual bool IsUsable() const { return true; }

    const bool compression;
    const std::string FileName;
    bool IsDataReady = false;

protected:
    DataContainerBase(bool bCompression, std::string fileName);

    // Tagged with the container's class name.
    TLog myLog() const { return TLog(rt::TypeName(typeid(*this))); }
};

}  // namespace lark
