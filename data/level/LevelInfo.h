/*
 * Describes the older level record as plain structs whose MapFields methods list the members for
 * the JSON layer. The derived record adds its own members to those of its base, and the base holds
 * a list of clear conditions.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "runtime/core/Format.h"

namespace lark {

// The older level record, which only the reply of the level version check still carries.

struct LevelClearCondition {
    int condition_type = 0;
    int contidion_value = 0;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, condition_type, contidion_value);
    }
};

struct LevelInfoBase {
    int gid = 0;
    int ver = 0;
    std::string block_data;
    std::string tile_data;
    std::string drop_rate;
    std::string block_data_add;
    std::string collect_data;
    std::string fence_data;
    std::string tile_collect;
    int game_mode = 0;
    std::vector<LevelClearCondition> clear_condition;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, gid, ver, block_data, tile_data, drop_rate, block_data_add,
                    collect_data, fence_data, tile_collect, game_mode, clear_condition);
    }
};

struct LevelInfo : LevelInfoBase {
    std::string random_data;
    int moves = 0;
    bool is_drop = false;

    std::string ToString() const {
        return rt::Format("gid:{0}, ver:{1}, game_mode{2}", gid, ver, game_mode);
    }

    // Hides the base's method instead of overriding it, since neither is virtual: a call through a
    // LevelInfoBase reference maps the base's members alone. The explicit call to the base is what
    // keeps those members in the full record.
    void MapFields(platform::json::Fields& fields) {
        LevelInfoBase::MapFields(fields);
        JSON_FIELDS(fields, random_data, moves, is_drop);
    }
};

}  // namespace lark
