#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "runtime/core/Static.h"

namespace lark {

// One option of the server.
struct OptionInfo {
    int oid = 0;
    std::string option_value;  // A decimal number.

    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, oid, option_value); }
};

// The server's options as switches and numbers; all off or 0 until a list is applied.
struct GameOptionInfo {
    static inline int& MaxLevel = rt::Static<int>(0);
    static inline int& FinalEpisodeCode = rt::Static<int>(0);
    static inline int& GameLevelVersion = rt::Static<int>(0);
    static inline bool& Ad_interstitial_on = rt::Static<bool>(false);
    static inline bool& Piggy_on = rt::Static<bool>(false);
    static inline int& Piggy_start_level = rt::Static<int>(0);
    static inline bool& Black_Friday_ON = rt::Static<bool>(false);
    static inline int& Black_Friday_Start_Level = rt::Static<int>(0);

    static void InitGameOption(const std::vector<OptionInfo>& options);
    // Ignores an unknown id. A value that is no number is an error line and changes nothing.
    static void DispatchOption(const OptionInfo& option);
};

}  // namespace lark
