#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "runtime/core/Reactive.h"

namespace lark {

// How many of one item or booster the player owns.
struct MyItemInfo {
    // No play comes near it: a count beyond it is damage.
    static constexpr int kMostCount = 9'999'999;

    int iid = 0;
    int item_cnt = 0;
    rt::Reactive<int> itemCountObserver;  // The count, for the item buttons. Not stored.

    int IID() const { return iid; }
    int ItemCount() const { return item_cnt; }
    // Adds the count, which may be negative. The sum stays within 0 and kMostCount: one below 0 is
    // an error line.
    void UpdateCount(int count);

    void MapFields(platform::json::Fields& fields);
};

// The account, the level reached and the two currencies. "Cash" is jewels.
struct UserBasicInfo {
    std::string vl_uid;
    int current_game_level = 1;
    int coin = 0;
    int cash = 0;
    rt::Reactive<int> myCashObserver;
    int LastEarnCoin = 0;  // Not stored.

    int GetCoin() const { return coin; }
    int GetCash() const { return cash; }
    bool IsEnoughToSpendCoin(int price) const { return coin >= price; }
    bool IsEnoughToSpendCash(int price) const { return cash >= price; }

    // These four return the new balance. Spending more than there is takes nothing and logs an
    // error.
    int SpendCoin(int amount);
    int SpendCash(int amount);
    int EarnCoin(int amount);
    int EarnCash(int amount);
    // What the game server states.
    void SetCash(int amount) { ChangeCash(std::int64_t{amount} - cash); }
    // When jewels were last spent, in real seconds since start-up (a level asks whether it saw
    // a spend); below zero before any spend in the run.
    static double LastCashSpentAt();
    // The coins last earned, once.
    int GetLastEarnCoinForEffect();

    int GetCurrentGameLevel() const { return current_game_level; }
    void LevelJump(int level) { current_game_level = level; }
    int IncvreaseCurrentGameLevel();

    void MapFields(platform::json::Fields& fields);

private:
    int ChangeCash(std::int64_t change);
};

struct UserInfo : UserBasicInfo {
    std::vector<std::shared_ptr<MyItemInfo>> myItemList;

    // Null when the record does not list the item.
    MyItemInfo* GetMyItemInfo(int iid) const;
    // Both add to an item's count. A reward of an item or booster that is not listed lists it;
    // otherwise an item that is not listed is an error line and no change.
    bool UpdateReward(int iid, int addCount);
    void UpdateItemCount(int iid, int count);

    void MapFields(platform::json::Fields& fields);

private:
    bool AddToItem(const char* operation, int iid, int count);
};

}  // namespace lark
