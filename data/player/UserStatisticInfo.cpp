/*
 * Counts level attempts, failures and purchases for the player's record. Counters stop at the
 * limit of an int instead of wrapping round. The counts for the current level last until it is
 * cleared, while the session count runs on across levels.
 */
#include "data/player/UserStatisticInfo.h"

#include "data/Saturate.h"

namespace lark {
namespace {

void Count(int& counter, int amount = 1) {
    counter = SaturatingAdd(counter, amount);
}

}  // namespace

void Statistic_PurchaseInfo::UpdatePurchaseInfo(int jewelCount) {
    Count(totlaPurchaseCount);
    Count(totlaPurchaseJewelCount, jewelCount);
}

void UserStatisticInfo::LevelStart() {
    Count(current_level_try_count);
    Count(level_try_all_count_this_session);
}

void UserStatisticInfo::LevelFail() {
    Count(current_level_fail_count);
}

void UserStatisticInfo::LevelClear() {
    // The session count is left alone, as it spans levels.
    current_level_fail_count = 0;
    current_level_try_count = 0;
}

void UserStatisticInfo::UpdatePurchaseInfo(int jewelCount) {
    purchase.UpdatePurchaseInfo(jewelCount);
    isPaymentUser = 1;
}

void UserStatisticInfo::MapFields(platform::json::Fields& fields) {
    // The default of 0 would be wrong for a record without the mark: its kept requests numbered 1
    // and up would look as if they had died before their effect.
    if (fields.IsReading()) lastAppliedRequest = kNoMark;  // Unless the record has one.
    JSON_FIELDS(fields, current_level_fail_count, current_level_try_count, boughtMove,
                boughtStartPack, starter_back_last_close_day, level_try_all_count_this_session,
                isPaymentUser, lastDailyGiftDate, clickedReviewButton, purchase, purchaseOrders,
                lastAppliedRequest, lastCorrectedRequest);
}

}  // namespace lark
