#pragma once

#include <string>

#include "platform/json/Json.h"
#include "runtime/core/Reactive.h"

namespace lark {

// An item's texts in the shops.
struct ItemInfoDesc {
    int iid = 0;
    std::string item_desc;
    std::string name;

    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, iid, item_desc, name); }
};

// An item's count, prices and texts in one catalogue record.
struct ItemInfo {
    int iid = 0;
    int item_cnt = 0;
    int bundle_1_cnt = 0;
    int bundle_1_price = 0;
    int bundle_2_cnt = 0;
    int bundle_2_price = 0;
    int bundle_3_cnt = 0;
    int bundle_3_price = 0;
    std::string desc;
    std::string name;
    rt::Reactive<int> itemCountObserver;

    // Sets the count; MyItemInfo's adds to it.
    void UpdateCount(int count) {
        item_cnt = count;
        itemCountObserver.Set(count);
    }

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, iid, item_cnt, bundle_1_cnt, bundle_1_price, bundle_2_cnt,
                    bundle_2_price, bundle_3_cnt, bundle_3_price, desc, name);
    }
};

}  // namespace lark
