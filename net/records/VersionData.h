#pragma once

#include <string>

#include "platform/json/Json.h"

namespace lark {

// What the server's version check answers.
struct VersionData {
    int version = 0;
    int force_update = 0;
    std::string title;
    std::string message;
    std::string link;
    int lang_en_ver = 0;
    int bundle_ver = 0;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, version, force_update, title, message, link, lang_en_ver, bundle_ver);
    }
};

}  // namespace lark
