/*
 * Holds the player's balances and item counts and changes them without letting them overflow. Each
 * change to jewels made by a method goes through ChangeCash, and each change to an item through
 * UpdateCount, so the observers that displays watch follow the stored numbers. Reading a record
 * fills the observers too, as they are not read from it.
 */
#include "data/player/UserInfo.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "data/ItemIds.h"
#include "data/Saturate.h"
#include "runtime/core/Log.h"
#include "runtime/core/Static.h"
#include "runtime/time/Clock.h"

namespace lark {
namespace {

struct PublishedBalance {
    int value = 0;

    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, value); }
};

double& lastCashSpentAt() {
    static double& at = rt::Static<double>(-1.0);
    return at;
}

}  // namespace

void MyItemInfo::UpdateCount(int count) {
    // Summed in 64 bits so that the check sees the true result. With 3 owned, a count of -5 gives
    // -2: an error line, and the item ends at 0.
    const std::int64_t sum = std::int64_t{item_cnt} + count;
    if (sum < 0) rt::LogError("Item {0}: {1} of {2} cannot be spent", iid, -count, item_cnt);
    // A saved count the next start refuses would cost the whole record.
    item_cnt = static_cast<int>(std::clamp<std::int64_t>(sum, 0, kMostCount));
    itemCountObserver.Set(item_cnt);
}

void MyItemInfo::MapFields(platform::json::Fields& fields) {
    JSON_FIELDS(fields, iid, item_cnt);
    if (fields.IsReading()) itemCountObserver.Set(item_cnt);
}

int UserBasicInfo::SpendCoin(int amount) {
    // Widened before the sign changes, because the lowest int has no positive counterpart in an
    // int.
    if (IsEnoughToSpendCoin(amount)) return coin = SaturatingAdd(coin, -std::int64_t{amount});
    rt::LogError("coin is not emough");
    return coin;
}

double UserBasicInfo::LastCashSpentAt() {
    return lastCashSpentAt();
}

int UserBasicInfo::SpendCash(int amount) {
    if (IsEnoughToSpendCash(amount)) {
        // Only a real spend moves the time; a price of 0 leaves it as it was.
        if (amount > 0) lastCashSpentAt() = rt::Clock::Current().realTimeSinceStartup();
        return ChangeCash(-std::int64_t{amount});
    }
    rt::LogError("cash is not emough");
    return cash;
}

int UserBasicInfo::EarnCoin(int amount) {
    rt::Log("EarnCoin : {0}", amount);
    // Replaces the earlier amount instead of adding to it: after earning 50 and then 20, the
    // effect shows 20.
    LastEarnCoin = amount;
    return coin = SaturatingAdd(coin, amount);
}

int UserBasicInfo::EarnCash(int amount) {
    rt::Log("EarnCash : {0}", amount);
    return ChangeCash(amount);
}

// The shared path of SpendCash, EarnCash and SetCash. It takes 64 bits because SetCash passes a
// difference of two ints, which may not fit in one.
int UserBasicInfo::ChangeCash(std::int64_t change) {
    cash = SaturatingAdd(cash, change);
    myCashObserver.Set(cash);
    return cash;
}

int UserBasicInfo::GetLastEarnCoinForEffect() {
    // Reading clears the amount, so a second call returns 0 until coins are earned again.
    return std::exchange(LastEarnCoin, 0);
}

int UserBasicInfo::IncvreaseCurrentGameLevel() {
    return current_game_level = SaturatingAdd(current_game_level, 1);
}

void UserBasicInfo::MapFields(platform::json::Fields& fields) {
    JSON_FIELDS(fields, vl_uid, current_game_level, coin, cash);
    // `cash` alone is believed: a record without the published copy must not show 0 jewels.
    if (fields.IsReading()) return myCashObserver.Set(cash);
    // Written for the stored form only, as an object whose `value` equals `cash`.
    PublishedBalance published{cash};
    fields("myCashObserver", published);
}

MyItemInfo* UserInfo::GetMyItemInfo(int iid) const {
    // The projection looks through the shared pointers. The result points at the item itself,
    // which the list owns, so growing the list does not invalidate it.
    const auto found = std::ranges::find(myItemList, iid, &MyItemInfo::iid);
    return found == myItemList.end() ? nullptr : found->get();
}

bool UserInfo::UpdateReward(int iid, int addCount) {
    // A reward is the player's even when the record has not listed the item yet (a record from
    // before the item, or a server's that leaves out what it holds none of).
    if (!GetMyItemInfo(iid) && addCount > 0 && *ItemIconOf(iid) != '\0') {
        // Starts with a count of 0; the shared call below adds the reward, just as for an item
        // already listed.
        auto item = std::make_shared<MyItemInfo>();
        item->iid = iid;
        myItemList.push_back(std::move(item));
    }
    return AddToItem("UpdateReward", iid, addCount);
}

void UserInfo::UpdateItemCount(int iid, int count) {
    AddToItem("UpdateItemCount", iid, count);
}

// `operation` only names the calling method in the error line.
bool UserInfo::AddToItem(const char* operation, int iid, int count) {
    MyItemInfo* item = GetMyItemInfo(iid);
    if (!item) {
        rt::LogError("{0} failed : {1}, {2}", operation, iid, count);
        return false;
    }
    item->UpdateCount(count);
    return true;
}

void UserInfo::MapFields(platform::json::Fields& fields) {
    UserBasicInfo::MapFields(fields);
    JSON_FIELDS(fields, myItemList);
}

}  // namespace lark
