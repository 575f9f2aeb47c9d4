#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace lark {

// The layers of a store receipt. Each holds the next as a JSON text.

struct NewReceipt {
    std::string Store;
    std::string TransactionID;
    std::string Payload;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, Store, TransactionID, Payload);
    }
};

struct Payload {
    std::string json;
    std::string signature;
    std::string skuDetails;
    bool isPurchaseHistorySupported = false;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, json, signature, skuDetails, isPurchaseHistorySupported);
    }
};

struct PayLoadJson {
    std::string orderId;
    std::string packageName;
    std::string productId;
    std::int64_t purchaseTime = 0;
    int purchaseState = 0;
    std::string developerPayload;
    std::string purchaseToken;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, orderId, packageName, productId, purchaseTime, purchaseState,
                    developerPayload, purchaseToken);
    }
};

struct DeveloperPayload {
    std::string developerPayload;
    bool is_free_trial = false;
    bool has_introductory_price_trial = false;
    bool is_updated = false;
    std::string accountId;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, developerPayload, is_free_trial, has_introductory_price_trial,
                    is_updated, accountId);
    }
};

struct SKUDetails {
    std::string skuDetailsToken;
    std::string productId;
    std::string type;
    std::string price;
    std::int64_t price_amount_micros = 0;
    std::string price_currency_code;
    std::string title;
    std::string description;

    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, skuDetailsToken, productId, type, price, price_amount_micros,
                    price_currency_code, title, description);
    }
};

// The purchase data as the game server checks it against the signature.
struct ReceiptSignedData : PayLoadJson {
    // URL-escaped.
    std::string Json() const;
    // From Json's text; none for one that is not such a record.
    static std::optional<ReceiptSignedData> FromJson(std::string_view escaped);
};

// Undoes ReceiptSignedData::Json's escapes: "+" is a space.
std::string UnescapeFromUrl(std::string_view text);

// A store receipt, taken apart. A layer that is missing or cannot be read stays empty.
struct AOSReceipt {
    explicit AOSReceipt(std::string_view rawReceipt);

    // None without the purchase data or the product details.
    std::optional<ReceiptSignedData> GetSignedData() const;

    std::optional<NewReceipt> newReceipt;
    std::optional<Payload> payload;
    std::optional<PayLoadJson> payLoadJson;
    std::optional<SKUDetails> skuDetails;
    std::optional<DeveloperPayload> developerPayload;
};

}  // namespace lark
