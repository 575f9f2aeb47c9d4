/*
 * Describes the bodies of successful replies as records that map their own JSON fields.
 * Net_ResultBase has the common members; ResultWith nests the rest in `data`, while some records
 * put their members beside the common ones. MapFields is not virtual: a derived one hides that of
 * its base, so it has to call the base's itself, and a reply must be read through its exact type.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/config/GameInfoContainer.h"
#include "data/episode/EpisodeProgressContainer.h"
#include "data/level/LevelData.h"
#include "data/level/LevelInfo.h"
#include "data/player/UserInfoContainer.h"
#include "net/records/VersionData.h"
#include "platform/json/Json.h"
#include "runtime/core/Format.h"
#include "services/PiggyBankInfo.h"

// The bodies of successful replies. A member that would replace local data is an optional or a
// pointer, so that a reply without it can be told from one with empty values.
namespace lark {

struct Net_ResultBase {
    using Fields = platform::json::Fields;

    // Starts as false, so a record that nothing was read into does not pass for a success.
    bool result = false;
    int messageIdx = 0;
    int error = 0;

    void MapFields(Fields& fields) { JSON_FIELDS(fields, result, messageIdx, error); }
};

// The usual shape: everything else is in `data`.
template <class Data>
struct ResultWith : Net_ResultBase {
    // Value-initialised. An optional or pointer starts empty and must be tested before use; a
    // plain struct such as ItemPurchaseData starts with zeros, which look the same as zeros sent
    // by the server.
    Data data{};

    void MapFields(Fields& fields) {
        // The qualified name is needed: a bare MapFields would call this same function without
        // end.
        Net_ResultBase::MapFields(fields);
        JSON_FIELDS(fields, data);
    }
};

using Net_CheckVersion_Result = ResultWith<std::optional<VersionData>>;
using Net_LevelLoadResult = ResultWith<std::shared_ptr<LevelData>>;
using Net_PiggyBankResult = ResultWith<std::optional<PiggyBankData>>;
using Net_EpisodeProgressInfo_Result = ResultWith<std::shared_ptr<EpisodeProgressContainer>>;

struct AuthDeviceData {
    bool is_new = false;
    std::string vl_uid;
    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, is_new, vl_uid); }
};
using Net_AuthDevice_Result = ResultWith<std::optional<AuthDeviceData>>;

struct LevelStartData {
    std::vector<int> remainItems;
    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, remainItems); }
};
using NetLevelStartResult = ResultWith<LevelStartData>;

struct LevelEndData {
    int user_earn_coins = 0;
    bool game_result = false;
    std::vector<int> remainItems;
    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, user_earn_coins, game_result, remainItems);
    }
};
// Adds only accessors and no fields, so the inherited MapFields is enough.
struct NetLevelEndResult : ResultWith<LevelEndData> {
    int ResultCoinFromServer() const { return data.user_earn_coins; }
    // Refers into this reply: copy the list if it is needed for longer than the reply lives.
    const std::vector<int>& ResultItemsFromServer() const { return data.remainItems; }
};

struct ItemPurchaseData {
    int remain_cash = 0;
    int remain_item = 0;
    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, remain_cash, remain_item);
    }
};
using Net_IngameItemPurchaseResult = ResultWith<ItemPurchaseData>;

struct ADRewardData {
    int remain_item = 0;
    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, remain_item); }
};
using Net_ADRewardResult = ResultWith<ADRewardData>;

struct PurchaseCheckData {
    // Separate from the `result` of the base, which stands one level up, outside `data`.
    bool isSuccess = false;
    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, isSuccess); }
};
using Net_Purchase_HardCurrencyResult = ResultWith<PurchaseCheckData>;

struct SelectEpisodeSlotData {
    int remain_coin = 0;
    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, remain_coin); }
};
using Net_SelectEpisodeSlot_Result = ResultWith<SelectEpisodeSlotData>;

struct Net_Login_Result : ResultWith<std::shared_ptr<UserInfoContainer>> {
    // Stands beside `data` on the wire, not inside it, and may be null independently of it.
    std::shared_ptr<GameInfoContainer> game_spec;

    // Holds the account id: not for the log.
    std::string ToString() const {
        // `data` is tested first because it is a pointer that stays null until a reply fills it.
        return rt::Format("result:{0}, msgIdx:{1}, vl_uid:{2}, fb_", result, messageIdx,
                          data ? data->GetVLUID() : "");
    }

    void MapFields(Fields& fields) {
        // Maps the common members and `data` in one call.
        ResultWith::MapFields(fields);
        JSON_FIELDS(fields, game_spec);
    }
};

// Has no fields of its own and is read with the mapping of the base.
struct Net_EpisodeClear_Result : Net_ResultBase {
    std::string ToString() const {
        return rt::Format("result:{0}, msgIdx:{1}, Net_EpisodeClear_Result :,", result, messageIdx);
    }
};

struct Net_CheckLevelVersion_Result : Net_ResultBase {
    LevelInfo newLevelData;

    void MapFields(Fields& fields) {
        Net_ResultBase::MapFields(fields);
        JSON_FIELDS(fields, newLevelData);
    }
};

struct Net_LoadNewLevelsResult : Net_ResultBase {
    int game_level_version = 0;
    // Shared pointers, so a level can be kept after the reply is gone without copying it.
    std::vector<std::shared_ptr<LevelData>> levelDataList;

    void MapFields(Fields& fields) {
        Net_ResultBase::MapFields(fields);
        JSON_FIELDS(fields, game_level_version, levelDataList);
    }
};

struct Net_UseJewelResult : Net_ResultBase {
    // Directly in the reply, whereas ItemPurchaseData has a member of the same name inside `data`.
    int remain_cash = 0;

    void MapFields(Fields& fields) {
        Net_ResultBase::MapFields(fields);
        JSON_FIELDS(fields, remain_cash);
    }
};

struct Net_TestMessage_Result : Net_ResultBase {
    std::string test_result_value;

    void MapFields(Fields& fields) {
        Net_ResultBase::MapFields(fields);
        JSON_FIELDS(fields, test_result_value);
    }
};

}  // namespace lark
