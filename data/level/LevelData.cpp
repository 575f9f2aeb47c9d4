/*
 * Maps a level record's fields to JSON and merges two results of one level.
 */
#include "data/level/LevelData.h"

#include <algorithm>

namespace lark {

void LevelData::MapFields(platform::json::Fields& fields) {
    JSON_FIELDS(fields, gid, tile, tile_cover_data, block_data, block_cover_data, drop_block_data,
                drop_rate, goal_data, block_generator_data, general_generator, bringdown_max_count,
                game_mode, star_point_1, star_point_2, star_point_3, move, moves_crystal,
                startTimeStamp, difficulty);
}

// The level number stays as it is, so the caller has to pass a result of the same level.
void LevelHistory::OverWrite(const LevelHistory& data) {
    score = std::max(score, data.score);
    starPoint = std::max(starPoint, data.starPoint);
}

}  // namespace lark
