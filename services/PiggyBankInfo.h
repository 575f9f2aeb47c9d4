#pragma once

#include "platform/json/Json.h"
#include "runtime/core/Event.h"
#include "runtime/core/Reactive.h"
#include "runtime/storage/Preferences.h"

namespace lark {

// The piggy bank as the server reports it. Its "coins" are jewels.
struct PiggyBankData {
    bool isLoaded = false;  // Set by the client from `code`.
    int code = 0;
    int pid = 0;
    int piggyNum = 0;
    int piggyEachCoin = 0;
    int piggyNeedCoin = 0;
    int piggySavedCoin = 0;
    float piggyDiscountRate = 0;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, isLoaded, code, pid, piggyNum, piggyEachCoin, piggyNeedCoin,
                    piggySavedCoin, piggyDiscountRate);
    }
};

// The server's last report of the piggy bank, and the rules for offering it.
struct PiggyBankInfo {
    static constexpr const char* kOldMemberKey = "piggyOldMember";
    static constexpr const char* kFirstFullKey = "shownFirstFullPopUp";

    PiggyBankData piggyBankData;
    rt::Reactive<int> piggyBankSaveCountObsever;
    rt::Event<> dataChangeObserver;  // Told when a new report arrives.

    // The game option and the level at which the bank opens, and the player's level.
    static bool IsOnPiggy(bool piggyOn, int piggyStartLevel, int level) {
        return piggyOn && level >= piggyStartLevel;
    }
    bool CanUsePiggy(bool isOnPiggy) const { return isOnPiggy && piggyBankData.isLoaded; }
    bool IsFull() const {
        return piggyBankData.piggySavedCoin > 0 &&
               piggyBankData.piggySavedCoin >= piggyBankData.piggyNeedCoin;
    }
    void UpdateSaveCount(int count) { piggyBankData.piggySavedCoin += count; }

    static void SaveIsNewMemberCache() { rt::Preferences::Current().SetInt(kOldMemberKey, 1); }
    static void SaveIsFirstFullCache() { rt::Preferences::Current().SetInt(kFirstFullKey, 1); }
    static void ClearIsFirstFullCache() { rt::Preferences::Current().SetInt(kFirstFullKey, 0); }
    // Once each time the bank is full, and always for a player never shown it.
    bool CanAutoPopUpByCache() const {
        rt::Preferences& preferences = rt::Preferences::Current();
        if (preferences.GetInt(kFirstFullKey) == 0 && IsFull()) {
            SaveIsFirstFullCache();
            return true;
        }
        return preferences.GetInt(kOldMemberKey) == 0;
    }
};

}  // namespace lark
