#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace lark {

struct Statistic_PurchaseInfo {
    int totlaPurchaseCount = 0;
    int totlaPurchaseJewelCount = 0;

    void UpdatePurchaseInfo(int jewelCount);

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, totlaPurchaseCount, totlaPurchaseJewelCount);
    }
};

// A store order the game has taken, by a digest of its id, so that the store's or the server's
// second word about it changes nothing.
struct PurchaseOrder {
    enum State { Checking = 0, Granted = 1, Refused = 2 };

    std::string order;  // MD5 of the order id.
    std::string productId;
    int jewels = 0;  // What a grant on the server's answer brings, fixed when the order came.
    int state = Checking;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, order, productId, jewels, state);
    }
};

// What this device has counted about the player's play and purchases.
struct UserStatisticInfo {
    int current_level_fail_count = 0;
    int current_level_try_count = 0;
    int boughtMove = 0;
    int boughtStartPack = 0;
    int starter_back_last_close_day = 0;
    int level_try_all_count_this_session = 0;  // Level starts since the record was last written.
    int isPaymentUser = 0;
    std::string lastDailyGiftDate;
    bool clickedReviewButton = false;
    bool didOpenStarterPackPopup = false;  // In this run; not stored.
    Statistic_PurchaseInfo purchase;
    std::vector<PurchaseOrder> purchaseOrders;  // The latest, oldest first.
    // The highest must-send number whose local effect (items bought, coins earned) this record
    // holds, written in the same save as the effect. A request kept with a higher number died
    // before its effect. kNoMark: a record from before the mark, whose requests all count as
    // applied.
    static constexpr int kNoMark = -1;
    int lastAppliedRequest = 0;
    // The highest must-send number whose reply has corrected the coins it earned.
    int lastCorrectedRequest = 0;

    void LevelStart();
    void LevelFail();
    void LevelClear();
    void UpdatePurchaseInfo(int jewelCount);

    bool ClickedReviewButton() const { return clickedReviewButton; }
    void ClickedReviewButton(bool clicked) { clickedReviewButton = clicked; }

    void MapFields(platform::json::Fields& fields);
};

}  // namespace lark
