#pragma once

#include <string>

#include "platform/json/Json.h"

namespace lark {

enum class Enum_NetErrorCode {
    Ok = 0,
    IndexError = 1,
    NotEnoughCoin = 2,
    UnauthorizedError = 401,
    OrlatError = 442,
    FatalError = 444,
    JsonParseFailed = 99999,  // Our own: the failed reply could not be read.
};

// The body of a failed reply.
struct NetErrorMessage {
    bool result = false;  // False: the server has seen the request and rejects it.
    Enum_NetErrorCode error = Enum_NetErrorCode::Ok;
    std::string error_name;
    std::string error_message;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, result, error, error_name, error_message);
    }
};

}  // namespace lark
