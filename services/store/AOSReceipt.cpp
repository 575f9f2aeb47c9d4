#include "services/store/AOSReceipt.h"

namespace lark {
namespace {

template <class Layer>
bool ReadLayer(std::string_view text, std::optional<Layer>& layer) {
    if (!platform::json::ReadInto(text, layer)) layer.reset();
    return layer.has_value();
}

std::string EscapeForUrl(std::string_view text) {
    constexpr std::string_view kReserved = R"(@&;:<>=?"'/\!#%+$,{}|^[]`)";
    constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || byte > 126 || kReserved.find(c) != std::string_view::npos) {
            escaped += {'%', kHexDigits[byte / 16], kHexDigits[byte % 16]};
        } else {
            escaped += c == ' ' ? '+' : c;
        }
    }
    return escaped;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string UnescapeFromUrl(std::string_view text) {
    std::string plain;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k];
        if (c == '+') {
            plain += ' ';
        } else if (c == '%' && k + 2 < text.size() && HexValue(text[k + 1]) >= 0 &&
                   HexValue(text[k + 2]) >= 0) {
            plain += static_cast<char>(HexValue(text[k + 1]) * 16 + HexValue(text[k + 2]));
            k += 2;
        } else {
            plain += c;
        }
    }
    return plain;
}

std::string ReceiptSignedData::Json() const {
    return EscapeForUrl(platform::json::Write(*this));
}

std::optional<ReceiptSignedData> ReceiptSignedData::FromJson(std::string_view escaped) {
    std::optional<ReceiptSignedData> data;
    ReadLayer(UnescapeFromUrl(escaped), data);
    return data;
}

AOSReceipt::AOSReceipt(std::string_view rawReceipt) {
    if (!ReadLayer(rawReceipt, newReceipt) || !ReadLayer(newReceipt->Payload, payload)) return;
    ReadLayer(payload->skuDetails, skuDetails);
    if (ReadLayer(payload->json, payLoadJson)) {
        ReadLayer(payLoadJson->developerPayload, developerPayload);
    }
}

std::optional<ReceiptSignedData> AOSReceipt::GetSignedData() const {
    if (!payLoadJson || !skuDetails) return std::nullopt;
    ReceiptSignedData data{*payLoadJson};
    data.productId = skuDetails->productId;
    data.developerPayload = developerPayload ? platform::json::Write(*developerPayload) : "";
    return data;
}

}  // namespace lark
