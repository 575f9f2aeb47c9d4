/*
 * Gathers the game's fixed values and a few run-time settings in a struct that needs no instance.
 * Most members are compile-time constants. Version, CanvasScaleFactor and S3URL are references to
 * storage from rt::Static, so an assignment writes through to the one value that other users of
 * the header read. Until something sets them they hold their initial values, and code that runs
 * earlier works with those. The static functions turn a version text into a number and give the
 * server path for an episode request.
 */
#pragma once

#include <string>
#include <string_view>

#include "runtime/core/Static.h"

namespace lark {

// The game's constants beyond the board: files, lives, prices, sounds and server paths.
struct DefineValues {
    // The digits of the application's version text as one number: 1.0.7 is 107. The server compares
    // these numbers, so a release's version must always have three parts (the build checks it).
    // Set at start-up, before the first request.
    static inline int& Version = rt::Static<int>(0);
    // Screen pixels per canvas unit; set by the login scene.
    static inline float& CanvasScaleFactor = rt::Static<float>(1.0f);

    // A fixed text, not detected at run time; a build for another platform would need its own
    // value here.
    static constexpr const char* DeviceType = "android";

    static constexpr const char* DEF_CacheFolder = "";
    // The file names must stay distinct, or one container's save would land on another's. A rename
    // also cuts off the data already on a device: the player's file is no longer found under the
    // new name, and loading turns to the shipped copy.
    static constexpr const char* DEF_UserInfoCacheFileName = "cacheUserInfo.dat";
    static constexpr const char* DEF_LevelDataCacheFileName = "cacheLevelData.dat";
    static constexpr const char* DEF_LevelHistoryDataCacheFileName = "cacheLevelHistoryData.dat";
    static constexpr const char* DEF_GameInfoCacheFileName = "cacheGameInfo.dat";
    static constexpr const char* DEF_EpisodeProgressCacheFileName = "cacheEpisodeProgress.dat";
    static constexpr const char* DEF_SpecialEpisodeProgressCacheFileName =
        "cacheSpecialEpisodeProgress.dat";

    // One flag for each container that DataManager holds, to go with its file name;
    // LoadDataFromCache takes the two together. A flag describes files already on devices as well
    // as new ones, so flipping it affects how both are treated.
    static constexpr bool UserInfoCompression = false;
    static constexpr bool LevelDataCompression = false;
    static constexpr bool LevelHistoryDataCompression = false;
    static constexpr bool GameInfoCompression = false;
    static constexpr bool EpisodeProgressCompression = false;

    static constexpr int SlotItemShowingNum = 3;
    static constexpr int TutorialSortingOrderPlus = 50;

    static constexpr int MAX_LIFE = 5;
    static constexpr int MAX_LIFE_PRICE = 50;          // Jewels.
    // A player with no lives waits 5 * 1800 = 9000 seconds, two and a half hours, to be back at
    // MAX_LIFE. Changing either value changes that wait.
    static constexpr int LIFE_GENERATION_TIME = 1800;  // Seconds per life.
    static constexpr int BOOSTER_UNLOCK_LEVEL = 10;
    static constexpr int ADD_COIN_LEVEL_SUCCESS_JEWEL_PRICE = 10;

    // The content server's base address, ending in "/" (--content). Empty: no content server, so
    // nothing is downloaded and the shipped and cached copies serve.
    static inline std::string& S3URL = rt::Static<std::string>();

    // Keys are matched by their exact text, so whatever was stored under the old text is not found
    // after a change here.
    static constexpr const char* BonusLifeKey = "BonusLifeKey";

    // The sound constants hold names, not audio. The compiler cannot tell whether a sound of that
    // name exists, so a slip in the text shows only when the sound is asked for.
    static constexpr const char* BGM_Title = "BGM_Title";
    static constexpr const char* BGM_Ingame = "BGM_Ingame";
    // These four are jingles. Their texts begin with qz_in_, while those of the SFX_ constants
    // begin with qz_sfx_.
    static constexpr const char* BGM_PopUp_Level_Start = "qz_in_start_popup_jingle";
    static constexpr const char* BGM_PopUp_Level_Fail = "qz_in_popup_fail_jingle";
    static constexpr const char* BGM_PopUp_Level_Clear = "qz_in_popup_clear_jingle";
    static constexpr const char* BGM_OutOfMove = "qz_in_out_of_move_jingle";

    // After qz_sfx_ the texts fall into groups such as ui_, in_, ob_ and piggy_. The group does
    // not always follow from the constant's name, so look a sound up by its text.
    static constexpr const char* SFX_PopupOpen = "qz_sfx_ui_common_popup_open";
    static constexpr const char* SFX_PopupClose = "qz_sfx_ui_common_popup_close";
    static constexpr const char* SFX_Click = "qz_sfx_ui_common_click";
    static constexpr const char* SFX_Slot_Drop = "qz_sfx_ui_deco_slot_drop_install";
    static constexpr const char* SFX_Slot_NotEnoughCoin = "qz_sfx_ui_deco_not_enough_coin";
    static constexpr const char* SFX_Slot_Click = "qz_sfx_ui_deco_choose_click";
    static constexpr const char* SFX_Cutscene_In = "qz_sfx_ui_common_tutorial_in";
    static constexpr const char* SFX_Cutscene_Out = "qz_sfx_ui_common_tutorial_out";
    static constexpr const char* SFX_SWAP = "qz_sfx_in_block_switch";
    static constexpr const char* SFX_SWAP_MISS = "qz_sfx_in_block_mismatch";
    static constexpr const char* SFX_BLOCK_DROP = "qz_sfx_in_block_drop";
    static constexpr const char* SFX_SPECIAL_BLOCK_CREATION = "qz_sfx_in_block_common_creation";
    static constexpr const char* SFX_SPECIAL_BLOCK_RECREATION = "qz_sfx_in_blcok_common_recreation";
    static constexpr const char* SFX_BOOMERANG = "qz_sfx_in_boomerang_shoot";
    static constexpr const char* SFX_BOOMERANG_ROCKET = "qz_sfx_in_boomerang_rocket_shoot";
    static constexpr const char* SFX_BOOMERANGX2 = "qz_sfx_in_boomerang_doble_shoot";
    static constexpr const char* SFX_ROCKET = "qz_sfx_in_rocket_shoot";
    static constexpr const char* SFX_ROCKETX2 = "qz_sfx_in_rocket_double_shoot";
    static constexpr const char* SFX_ROCKET_TNT = "qz_sfx_in_rocket_tnt_shoot";
    static constexpr const char* SFX_TNT = "qz_sfx_in_tnt_shoot";
    static constexpr const char* SFX_TNT_SECOND = "qz_sfx_in_tnt_shoot_2";
    static constexpr const char* SFX_TNTX2 = "qz_sfx_in_tnt_double_shoot";
    static constexpr const char* SFX_TNT_BOOMERANG = "qz_sfx_in_tnt_boomerang_shoot";
    static constexpr const char* SFX_WILD_LOOP = "qz_sfx_in_wild_loop";
    static constexpr const char* SFX_WILD = "qz_sfx_in_wild_shoot";
    static constexpr const char* SFX_WILDX2 = "qz_sfx_in_wild_double_shoot";
    static constexpr const char* SFX_MATCH = "qz_sfx_in_block_match";
    // The text says duck where the constant says flamingo; a search for one word does not find the
    // other.
    static constexpr const char* SFX_COLLECT_FLAMINGO = "qz_sfx_ob_bring_duck";
    static constexpr const char* SFX_WOOD = "qz_sfx_ob_wood_block";
    static constexpr const char* SFX_ROPE = "qz_sfx_ob_rope";
    static constexpr const char* SFX_SPASH_TILE = "qz_sfx_ob_floor_tile";
    static constexpr const char* SFX_BUBBLE = "qz_sfx_ob_bubble";
    static constexpr const char* SFX_POPCORN = "qz_sfx_ob_popcorn";
    static constexpr const char* SFX_POPCORN_ENDING = "qz_sfx_ob_popcorn_ending";
    static constexpr const char* SFX_UI_GET_GOAL = "qz_sfx_ui_in_get_goal";
    static constexpr const char* SFX_UI_GET_GOAL_COMPLETE = "qz_sfx_ui_in_goal_complete";
    static constexpr const char* SFX_UI_ADD_MOVE_EFFECT = "qz_sfx_ui_in_moves_add";
    static constexpr const char* SFX_SHUFFLE = "qz_sfx_in_shuffle";
    // The four _ATTACHED constants name a recreation sound for one kind of special block each,
    // whereas SFX_SPECIAL_BLOCK_RECREATION names the common one.
    static constexpr const char* SFX_BOOMERANG_ATTACHED = "qz_sfx_in_boomerang_recreation";
    static constexpr const char* SFX_ROCKET_ATTACHED = "qz_sfx_in_rocket_recreation";
    static constexpr const char* SFX_TNT_ATTACHED = "qz_sfx_in_tnt_recreation";
    static constexpr const char* SFX_WILD_ATTACHED = "qz_sfx_in_wild_recreation";
    static constexpr const char* SFX_WILD_SPECIAL_MERGE = "qz_sfx_in_wild_block_merge";
    // The same text as SFX_WILDX2, so both constants play one sound. They are separate literals: a
    // new text for one leaves the other as it was.
    static constexpr const char* SFX_WILD_WILD_MERGE = "qz_sfx_in_wild_double_shoot";
    static constexpr const char* SFX_ITEM_TNT = "qz_sfx_in_item_tnt";
    static constexpr const char* SFX_ITEM_VACCUM = "qz_sfx_in_item_vacuum";
    static constexpr const char* SFX_ITEM_DRILL = "qz_sfx_in_item_drill";
    static constexpr const char* SFX_ITEM_HAMMER = "qz_sfx_in_item_hammer";
    static constexpr const char* SFX_COLLECT_SOFA = "qz_sfx_object_collect";
    static constexpr const char* SFX_TOASTER = "qz_sfx_ob_toaster";
    // From here on, the digits in a constant's name do not match those in its text: SFX_ROPE_4
    // ends in _1 and SFX_ROPE_3_1 in _2, while SFX_BRICK_1 ends in _2. Do not build one from the
    // other.
    static constexpr const char* SFX_ROPE_4 = "qz_sfx_ob_rope_1";
    static constexpr const char* SFX_ROPE_3_1 = "qz_sfx_ob_rope_2";
    static constexpr const char* SFX_ACRYLIC_2 = "qz_sfx_ob_acryl_crack";
    static constexpr const char* SFX_ACRYLIC_1 = "qz_sfx_ob_acryl_remove";
    static constexpr const char* SFX_PUDDING_6_2 = "qz_sfx_ob_pudding";
    static constexpr const char* SFX_PUDDING_CHERRY = "qz_sfx_ob_pudding_2";
    static constexpr const char* SFX_ICE = "qz_sfx_ob_ice_tile";
    static constexpr const char* SFX_BRICK_5_2 = "qz_sfx_ob_brick_wall";
    static constexpr const char* SFX_BRICK_1 = "qz_sfx_ob_brick_wall_2";
    static constexpr const char* SFX_CUSHION = "qz_sfx_ob_cushion";
    static constexpr const char* SFX_FINALE_MOVE_COUNT = "qz_sfx_ui_in_moves_count";
    static constexpr const char* SFX_FINALE_GET_COIN = "qz_sfx_ui_in_moves_get_coin";
    static constexpr const char* SFX_FINALE = "qz_sfx_ui_in_finale";
    static constexpr const char* SFX_COIN_COLLECT = "qz_sfx_ui_coin_collect";
    static constexpr const char* SFX_PIGGY_FULL = "qz_sfx_piggy_full";
    static constexpr const char* SFX_LOBBY_PIGGY_ICON_GET = "qz_sfx_piggy_icon_jewel_get";
    static constexpr const char* SFX_PIGGY_JEWEL_IN = "qz_sfx_piggy_jewel_in";
    static constexpr const char* SFX_PIGGY_JEWEL_REJECT = "qz_sfx_piggy_jewel_reject";

    // Every decimal digit of `versionText`, in order, read as one number: "1.2.15" is 1215. 0
    // without digits; the largest int when the digits do not fit.
    static int VersionNumber(std::string_view versionText);

    // Episode type 0 is the main story; every other type is the special episode.
    static std::string GetEpisodeMoveURI(int episodeType);
    // Type 0 gives "/episode/save". Types 1, 2 or -1 all give "/episode_special/save", since only
    // 0 is tested for.
    static std::string GetEpisodeSaveURI(int episodeType);
    static std::string GetEpisodeClearURI(int episodeType);
    // The argument has no effect: main and special episodes share the path "/logs/set_prologue".
    static std::string GetEpisodePrologueURI(int episodeType);
};

}  // namespace lark
