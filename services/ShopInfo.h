#pragma once

#include <algorithm>
#include <vector>

#include "platform/json/Json.h"

namespace lark {

struct CoinShopInfo {
    void MapFields(platform::json::Fields&) {}
};

struct PackageShopInfo {
    void MapFields(platform::json::Fields&) {}
};

// The three bundles in which an item is sold. Prices are jewels.
struct ShopItemInfo {
    int iid = 0;
    int bundle_1_cnt = 0;
    int bundle_1_price = 0;
    int bundle_2_cnt = 0;
    int bundle_2_price = 0;
    int bundle_3_cnt = 0;
    int bundle_3_price = 0;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, iid, bundle_1_cnt, bundle_1_price, bundle_2_cnt, bundle_2_price,
                    bundle_3_cnt, bundle_3_price);
    }
};

// The shop catalogue of the game information.
struct ShopInfo {
    std::vector<CoinShopInfo> shopCoinList;
    std::vector<ShopItemInfo> shopItemList;
    std::vector<PackageShopInfo> shopPackageList;

    // Null when the item is not on sale.
    const ShopItemInfo* GetShopItemInfo(int iid) const {
        const auto found = std::ranges::find(shopItemList, iid, &ShopItemInfo::iid);
        return found == shopItemList.end() ? nullptr : &*found;
    }

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, shopCoinList, shopItemList, shopPackageList);
    }
};

}  // namespace lark
