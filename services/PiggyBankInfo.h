#pragma once

#include "platform/json/Json.h"
#include "runtime/core/Event.h"
#include "runtime/core/Reactive.h"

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

// Stand-in: holds the server's last report, but has none of the rules for offering the bank yet.
struct PiggyBankInfo {
    PiggyBankData piggyBankData;
    rt::Reactive<int> piggyBankSaveCountObsever;
    rt::Event<> dataChangeObserver;  // Told when a new report arrives.
};

}  // namespace lark
