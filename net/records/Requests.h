#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/DefineValues.h"
#include "net/RequestEnums.h"
#include "net/records/NetEvent.h"
#include "platform/Result.h"

// Every request of the game server. Class names are kept in the must-send files and field names are
// the keys on the wire, so neither may change. A new class also goes into the list in Requests.cpp.
namespace lark {

// Reads a stored request back, as a parked one. Whatever the text says, it goes to a path of the
// named class.
platform::Result<NetEventPtr> ReadParkedRequest(std::string_view className, std::string_view json);

// The account.

struct Net_CheckVersion : Request<Net_CheckVersion> {
    static constexpr Route kRoute{"/auth/version", check_version, kOrdinary};
    std::string locale;
    void MapOwnFields(Fields& fields) { JSON_FIELDS(fields, locale); }
};

// Counts as parked from the start, because it takes the place of a parked request in the flush.
struct Net_AuthDevice : Request<Net_AuthDevice> {
    static constexpr Route kRoute{"/auth/device", auth_device, kOrdinary};
    explicit Net_AuthDevice(OnSuccess success = {}, OnFailed failed = {});
};

struct Net_Login : Request<Net_Login> {
    static constexpr Route kRoute{"/auth/login", login, kOrdinary};
    std::string adID;
    std::string fb_uid;
    void MapOwnFields(Fields& fields) { JSON_FIELDS(fields, adID, fb_uid); }
};

struct Net_TutorialFinish : Request<Net_TutorialFinish> {
    static constexpr Route kRoute{"/logs/set_tutorial", tutorial_state_update, kMustSend};
    int tutorial_index = 0;
    void MapOwnFields(Fields& fields) { JSON_FIELDS(fields, tutorial_index); }
};

// Levels.

// A request whose only field is a level number.
template <class Record>
struct LevelRequest : Request<Record> {
    int gid = 0;
    void MapOwnFields(platform::json::Fields& fields) { JSON_FIELDS(fields, gid); }
};

struct Net_LevelLoad : LevelRequest<Net_LevelLoad> {
    static constexpr Route kRoute{"/loadLevel", level_load, kOrdinary};
};

struct Net_LevelStartCount : LevelRequest<Net_LevelStartCount> {
    static constexpr Route kRoute{"/saveLevelStartCount", level_stat, kMustSend};
};

struct Net_LevelSuccessCount : LevelRequest<Net_LevelSuccessCount> {
    static constexpr Route kRoute{"/saveLevelSuccessCount", level_stat, kMustSend};
};

struct Net_LevelFailCount : LevelRequest<Net_LevelFailCount> {
    static constexpr Route kRoute{"/saveFailCount", level_stat, kMustSend};
};

struct Net_LoadNewLevels : Request<Net_LoadNewLevels> {
    static constexpr Route kRoute{"/loadLevelRange", load_new_levels, kOrdinary};
    int startLevel = 0;
    int endLevel = 0;
    int game_level_version = 0;
    void MapOwnFields(Fields& fields) {
        JSON_FIELDS(fields, startLevel, endLevel, game_level_version);
    }
};

struct Net_CheckLevelVersion : Request<Net_CheckLevelVersion> {
    static constexpr Route kRoute{"/level/version", check_level_version, kOrdinary};
    std::string level_version;
    int gid = 0;  // Never set, but first on the wire.
    void MapOwnFields(Fields& fields) { JSON_FIELDS(fields, gid, level_version); }
};

struct Net_LevelStart : Request<Net_LevelStart> {
    static constexpr Route kRoute{"/game/start", game_play_start, kMustSend};
    int gid = 0;
    int special_ball_1 = 0;
    int special_ball_2 = 0;
    int special_ball_3 = 0;
    void MapOwnFields(Fields& fields) {
        JSON_FIELDS(fields, gid, special_ball_1, special_ball_2, special_ball_3);
    }
};

struct Net_LevelEnd : Request<Net_LevelEnd> {
    static constexpr Route kRoute{"/game/end", game_play_end, kMustSend};
    int gid = 0;
    int table_version = 0;
    bool game_result = false;
    std::vector<int> remain_items;
    int earn_coins = 0;
    int remain_moves = 0;
    bool view_ad = false;
    bool use_cash = false;
    void MapOwnFields(Fields& fields) {
        JSON_FIELDS(fields, gid, table_version, game_result, remain_items, earn_coins, remain_moves,
                    view_ad, use_cash);
    }
};

// Episodes. For a special episode, set `uri` to the route's path for that episode type.

struct Net_EpisodeProgressInfo : Request<Net_EpisodeProgressInfo> {
    static constexpr Route kRoute{"/episode/info", episode_progress_info, kOrdinary};
};

// The server expects the ordinary episode's type number here.
struct Net_SpecialEpisodeProgressInfo : Request<Net_SpecialEpisodeProgressInfo> {
    static constexpr Route kRoute{"/episode_special/info", episode_progress_info, kOrdinary};
};

// A request whose only field is an episode code.
template <class Record>
struct EpisodeRequest : Request<Record> {
    int episodeCode = 0;
    void MapOwnFields(platform::json::Fields& fields) { JSON_FIELDS(fields, episodeCode); }
};

struct Net_SwitchEpisode : EpisodeRequest<Net_SwitchEpisode> {
    static constexpr Route kRoute{{}, switch_episode, kOrdinary, DefineValues::GetEpisodeMoveURI};
};

struct Net_EpisodeClear : EpisodeRequest<Net_EpisodeClear> {
    static constexpr Route kRoute{{}, episode_clear, kMustSend, DefineValues::GetEpisodeClearURI};
};

struct Net_SetEpisodePrologue : EpisodeRequest<Net_SetEpisodePrologue> {
    static constexpr Route kRoute{
        {}, episode_startend, kMustSend, DefineValues::GetEpisodePrologueURI};
};

struct Net_SelectEpisodeSlot : Request<Net_SelectEpisodeSlot> {
    static constexpr Route kRoute{
        {}, select_episode_slot, kMustSend, DefineValues::GetEpisodeSaveURI};
    Net_SelectEpisodeSlot() = default;
    Net_SelectEpisodeSlot(Request callbacks, int episodeNo, int episodeSubNo, int slotNo,
                          int imageIdx, int price);
    int itemID = 0;
    bool isPurchase = false;
    void MapOwnFields(Fields& fields) { JSON_FIELDS(fields, itemID, isPurchase); }
};

// Items, jewels and advertisements.

struct Net_IngameItemPurchase : Request<Net_IngameItemPurchase> {
    static constexpr Route kRoute{"/item/buy", ingame_item_purchase, kMustSend};
    int iid = 0;
    int bundle_id = 0;
    void MapOwnFields(Fields& fields) { JSON_FIELDS(fields, iid, bundle_id); }
};

struct Net_IngameItemUse : Request<Net_IngameItemUse> {
    static constexpr Route kRoute{"/item/use", ingame_item_use, kMustSend};
    int iid = 0;
    void MapOwnFields(Fields& fields) { JSON_FIELDS(fields, iid); }
};

struct Net_Purchase_HardCurrency : Request<Net_Purchase_HardCurrency> {
    static constexpr Route kRoute{"/shop/buy/cash", purchase_jewel, kMustSend};
    std::string productID;
    std::string purchase_type;
    std::string purchase_data;
    std::string data_signature;
    void MapOwnFields(Fields& fields) {
        JSON_FIELDS(fields, productID, purchase_type, purchase_data, data_signature);
    }
};

struct Net_UseJewel : Request<Net_UseJewel> {
    static constexpr Route kRoute{"/cash/use", use_jewel, kMustSend};
    Enum_JewelUseType type = Enum_JewelUseType::None;
    void MapOwnFields(Fields& fields) { JSON_FIELDS(fields, type); }
};

struct Net_PiggyBank : Request<Net_PiggyBank> {
    static constexpr Route kRoute{"/ev_piggy_bank/info", load_piggy_bank, kOrdinary};
};

struct Net_ADReward : Request<Net_ADReward> {
    static constexpr Route kRoute{"/ad/get_reward", ad_reward, kMustSend};
    int reward_id = 0;
    int reward_num = 0;
    void MapOwnFields(Fields& fields) { JSON_FIELDS(fields, reward_id, reward_num); }
};

// The server expects the reward's type number here, not ad_view.
struct Net_ADView : Request<Net_ADView> {
    static constexpr Route kRoute{"/ad/view", ad_reward, kMustSend};
    Net_ADView() = default;
    Net_ADView(Request callbacks, int adLogId);
    int aid = 0;
    void MapOwnFields(Fields& fields) { JSON_FIELDS(fields, aid); }
};

// For trying out a server: set `isMustSend`, and `messageType` for Net_SendData, as needed.

struct Net_SendData : Request<Net_SendData> {
    static constexpr Route kRoute{"/test/test", send_data, kOrdinary};
    std::string value;
    void MapOwnFields(Fields& fields) { JSON_FIELDS(fields, value); }
};

struct Net_TestMessage : Request<Net_TestMessage> {
    static constexpr Route kRoute{"/test/test", test_message, kOrdinary};
    std::string test_value;
    void MapOwnFields(Fields& fields) { JSON_FIELDS(fields, test_value); }
};

}  // namespace lark
