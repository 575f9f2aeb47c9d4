#pragma once

#include "platform/json/Json.h"

namespace lark {

// The base of the calculation tables that the server delivers.
struct SpecTableBase {
    int version = 0;

    int GetVersion() const { return version; }

    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, version); }
};

}  // namespace lark
