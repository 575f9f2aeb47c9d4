#pragma once

#include <string>

#include "platform/json/Json.h"

namespace lark {

// One level, as the server sends it. The level store, the hand-over storage and the running level
// share one record through a std::shared_ptr. LevelLayout is what its strings mean.
struct LevelData {
    int gid = 0;  // The level number, from 1.
    std::string tile;
    std::string tile_cover_data;
    std::string block_data;
    std::string block_cover_data;
    std::string drop_block_data;
    std::string drop_rate;
    std::string goal_data;
    std::string block_generator_data;
    std::string general_generator;
    int bringdown_max_count = 0;
    int game_mode = 0;
    int star_point_1 = 0;
    int star_point_2 = 0;
    int star_point_3 = 0;
    int move = 0;
    int moves_crystal = 0;
    float startTimeStamp = 0;  // Real seconds since start-up when the level last started.
    int difficulty = 0;

    void MapFields(platform::json::Fields& fields);
};

// The best result of one level.
struct LevelHistory {
    int gid = 0;
    int starPoint = 0;
    int score = 0;

    bool operator==(const LevelHistory&) const = default;

    // Keeps the better score and the better star count, each on its own.
    void OverWrite(const LevelHistory& data);

    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, gid, starPoint, score); }
};

}  // namespace lark
