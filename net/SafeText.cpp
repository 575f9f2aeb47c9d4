#include "net/SafeText.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "net/records/Requests.h"

namespace lark {
namespace {

constexpr std::size_t kMaxLength = 300;

constexpr std::array<std::string_view, 8> kPrivateKeys{
    "vl_uid",        "device_id",      "adID",          "fb_uid",
    "purchase_data", "data_signature", "purchaseToken", "receipt"};

// The token is the last text in the escaped purchase data.
std::string_view PurchaseTokenOf(std::string_view purchaseData) {
    constexpr std::string_view kQuote = "%22";
    purchaseData = purchaseData.substr(0, purchaseData.rfind(kQuote));
    const std::size_t opening = purchaseData.rfind(kQuote);
    return opening == std::string_view::npos ? "" : purchaseData.substr(opening + kQuote.size());
}

std::vector<std::string_view> PrivateValuesOf(const NetEvent& request) {
    std::vector<std::string_view> values{request.vl_uid, request.device_id};
    if (const auto* login = request.As<Net_Login>()) {
        values.insert(values.end(), {login->adID, login->fb_uid});
    }
    if (const auto* purchase = request.As<Net_Purchase_HardCurrency>()) {
        values.insert(values.end(), {purchase->purchase_data, purchase->data_signature,
                                     PurchaseTokenOf(purchase->purchase_data)});
    }
    std::erase(values, "");
    return values;
}

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string SafeText(std::string text, const NetEvent& request) {
    for (const std::string_view value : PrivateValuesOf(request)) {
        for (std::size_t at = text.find(value); at < kMaxLength;
             at = text.find(value, at + value.size())) {
            text.replace(at, value.size(), value.size(), '*');
        }
    }

    // There is no telling where a value ends in a text of unknown shape, so the text ends there.
    std::size_t end = kMaxLength;
    for (const std::string_view key : kPrivateKeys) {
        if (const std::size_t at = text.find(key); at < end) end = std::min(end, at + key.size());
    }
    if (end < text.size()) {
        while (end > 0 && IsContinuationByte(text[end])) --end;
        text.replace(end, std::string::npos, "...");
    }

    std::ranges::replace_if(
        text, [](unsigned char c) { return c < ' '; }, ' ');
    return text;
}

}  // namespace lark
