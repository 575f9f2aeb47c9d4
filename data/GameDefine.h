/*
 * Holds the board's dimensions, block and tile codes, timings, scores and game modes as
 * compile-time constants, with CURRENT_MAX_STAGE as the one value that can change during a run.
 * The codes are C strings, so == between two of them compares addresses; compare them as
 * std::string or std::string_view instead. Some codes begin with another code or equal one from a
 * different group, so a code has meaning only together with the group it is looked up in.
 */
#pragma once

#include <array>
#include <string>

#include "runtime/core/Static.h"

namespace lark {

// The numbers and codes of the board that the whole game shares.
struct GameDefine {
    // Row 0 is the bottom row; the CURRENT_ bounds are inclusive.
    static constexpr int MAX_COL = 9;
    static constexpr int MAX_ROW = 9;
    // The last valid index, one less than MAX_COL. Loop with <= up to this bound or with < up to
    // MAX_COL; mixing the two skips a column or runs past the board.
    static constexpr int CURRENT_MAX_COL = 8;
    static constexpr int CURRENT_MIN_COL = 0;
    static constexpr int CURRENT_MAX_ROW = 8;
    static constexpr int CURRENT_MIN_ROW = 0;

    static constexpr int LEVEL_COUNT_ON_STAGE = 20;
    // A reference, so assigning to it changes the value for all readers. The initial 100 stages of
    // 20 levels make 2000 levels.
    static inline int& CURRENT_MAX_STAGE = rt::Static<int>(100);  // The lobby fits it to the store.
    static constexpr int CURRENT_THEME_MAX_COUNT = 10;
    static constexpr int REWARD_LEVEL_INTERVAL = 10;

    // Distances are in board units.
    static constexpr float DROP_SPEED = 0.15f;
    static constexpr float DROP_ACC = 0.02f;
    static constexpr float TILE_COL_INTERVAL = 1.0f;
    static constexpr float TILE_ROW_INTERVAL = 1.0f;
    // Slightly less than half of TILE_ROW_INTERVAL, which would be 0.5, so it cannot be replaced
    // by a division.
    static constexpr float TILE_ROW_HALF_INTERVAL = 0.472f;
    // Must stay below TILE_ROW_INTERVAL: blocks at rest in neighbouring rows are 1.0 apart and so
    // do not count as touching.
    static constexpr float BLOCK_DROP_DISTANCE = 0.95f;  // Falling blocks closer than this touch.

    // The array's length is deduced from the list, so a new code lengthens it; loop over size()
    // instead of a written 7.
    static constexpr std::array UFO_CODES{"u1", "u2", "u3", "u4", "u5", "u6", "u7"};
    // "B" and "R" are colours here, yet the same texts are BOOMERANG and ROCKET below.
    static constexpr std::array EFFECT_BLOCK_COLOR_CODE{"B", "G", "O", "V", "R", "Y"};

    // Special blocks and their combinations.
    static constexpr const char* ROCKET = "R";
    static constexpr const char* TNT = "T";
    static constexpr const char* UFO = "UFO";
    static constexpr const char* BOOMERANG = "B";
    static constexpr const char* BOOMERANG_X2 = "boox2";
    static constexpr const char* RocketBoomerang = "r_boo";
    static constexpr const char* TNTBoomerang = "t_boo";
    // From here to UFO_General the codes are digits kept as text, not numbers.
    static constexpr const char* RocketX2 = "13";
    static constexpr const char* TNT_Rocket = "14";
    static constexpr const char* TNTX2 = "15";
    static constexpr const char* UFO_Rocket = "16";
    static constexpr const char* UFO_TNT = "17";
    static constexpr const char* UFOX2 = "18";
    static constexpr const char* UFO_Boomerang = "19";
    static constexpr const char* UFO_General = "20";

    // Blocks whose colour is drawn when the board is built.
    static constexpr const char* BLOCK_RANDOM = "br";
    static constexpr const char* BLOCK_ROCKET_0_RANDOM = "R0_r";
    static constexpr const char* BLOCK_ROCKET_1_RANDOM = "R1_r";
    static constexpr const char* BLOCK_ROCKET_ALL_RANDOM = "Rr_r";
    static constexpr const char* BLOCK_TNT_RANDOM = "T_r";
    static constexpr const char* BLOCK_BOOMERANG_RANDOM = "B_r";

    // Obstacles. Most codes are followed by a digit, the hit points.
    static constexpr const char* BLOCK_JACK_IN_THE_BOX = "oj";
    // Also the beginning of the toaster's "oto". A prefix test for "ot" matches "oto1" too, so
    // test for the longer code first.
    static constexpr const char* BLOCK_WOOD_DEFAULT_CODE = "ot";
    static constexpr const char* BLOCK_TOASTER_DEFAULT_CODE = "oto";
    static constexpr const char* BLOCK_CUSHION = "ocu";
    static constexpr const char* BLOCK_BRICK_RED_DEFAULT_CODE = "obr";
    static constexpr const char* BLOCK_BRICK_GRAY_DEFAULT_CODE = "obg";
    static constexpr const char* BLOCK_ACRYLIC_DEFAULT_CODE = "oac";
    static constexpr const char* BLOCK_PUDDING_DEFAULT_CODE = "opu";
    static constexpr const char* BLOCK_ROPE_DEFAULT_CODE = "oro";
    static constexpr const char* BLOCK_FLAMINGO = "brf";
    static constexpr const char* BLOCK_POPCORN = "opo";
    static constexpr const char* BLOCK_BUBBLE = "obu";
    static constexpr const char* BLOCK_CHERRY = "och";

    // Tiles.
    static constexpr const char* TILE_WATER = "tw";
    static constexpr const char* TILE_PIPE = "tp";
    static constexpr const char* TILE_SPLASH_CODE = "tsp";
    static constexpr const char* TILE_HIDE_COVER_CODE = "th";
    // The digit is part of the code itself; the three sofa codes share the beginning "tsf".
    static constexpr const char* TILE_HIDE_SOFA_CODE1 = "tsf1";
    static constexpr const char* TILE_HIDE_SOFA_CODE2 = "tsf2";
    static constexpr const char* TILE_HIDE_SOFA_CODE3 = "tsf3";
    // The same text as TILE_HIDE_COVER_CODE, so the code alone cannot tell the two apart.
    static constexpr const char* TILE_COVER_ICE = "th";

    static constexpr const char* BLOCK_TAG = "Block";
    static constexpr const char* BLOCK_POOL_NAME = "Block";
    static constexpr const char* EFFECT_POOL_NAME = "Effect";
    static constexpr const char* BLOCK_COLLECT_MOVE_LAYER = "Effect4";

    // Seconds of game time.
    static constexpr float ROCKET_INTERVAL = 0.1f;
    static constexpr float ROCKET_LOCK_TIME = 0.3f;
    // Equals ROCKET_LOCK_TIME plus TNT_LOCK_TIME, 0.3 + 0.7, but is written out, so it does not
    // follow when either of them changes.
    static constexpr float TNT_ROCKET_LOCK_TIME = 1.0f;
    static constexpr float TNT_LOCK_TIME = 0.7f;
    static constexpr float SWAP_DURATION = 0.2f;
    static constexpr float WILD_LINE_EFFECT_DURATION = 0.3f;

    static constexpr float COLLECTING_MAX_SCALE = 1.5f;

    // Not the ids of the start boosters: those are BOOSTER_IID.
    static constexpr int START_ITEM_ROCKET_IID = 8;
    static constexpr int START_ITEM_UFO_IID = 6;
    static constexpr int START_ITEM_TNT_IID = 7;

    static constexpr int MATCHING_SCORE = 20;
    static constexpr int CREATE_BUTTER_FLY_SCORE = 100;
    static constexpr int CREATE_ROCKET_SCORE = 100;
    static constexpr int CREATE_TNT_SCORE = 150;
    static constexpr int CREATE_UFO_SCORE = 300;
    static constexpr int ROPE_SCORE = 300;
    static constexpr int BRING_DOWN_SCORE = 1000;
    static constexpr int TILE_HIDDEN_OBJECT_SCORE = 400;
    static constexpr int TILE_HIDDEN_OBJECT_COVER_SCORE = 200;
    static constexpr int SPLASH_SCORE = 200;
    static constexpr int WOOD_SCORE = 300;
    static constexpr int DOTORI_SCORE = 300;
    static constexpr int SOIL_SCORE = 300;
    static constexpr int PUDDING_SCORE = 300;
    static constexpr int SPECIAL_BLOCK_GOAL_SCORE = 300;
    static constexpr int GENERAL_BLOCK_GOAL_SCORE = 200;

    // The values of LevelData::game_mode.
    static constexpr int COLLECT_MODE = 0;
    static constexpr int BRING_DOWN_MODE = 1;
    static constexpr int TILE_MODE = 2;
    static constexpr int SPLASH_MODE = 3;

    // The mode's name in analytics events; empty for an unknown mode.
    static std::string GetGameModeString(int mode);
};

}  // namespace lark
