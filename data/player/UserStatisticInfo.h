#pragma once

#include <string>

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

    void LevelStart();
    void LevelFail();
    void LevelClear();
    void UpdatePurchaseInfo(int jewelCount);

    bool ClickedReviewButton() const { return clickedReviewButton; }
    void ClickedReviewButton(bool clicked) { clickedReviewButton = clicked; }

    void MapFields(platform::json::Fields& fields);
};

}  // namespace lark
