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

}  // namespace

std::string ReceiptSignedData::Json() const {
    return EscapeForUrl(platform::json::Write(*this));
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
