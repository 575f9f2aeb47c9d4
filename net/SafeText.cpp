#include "net/SafeText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include "net/records/Requests.h"

namespace lark {
namespace {

constexpr std::size_t kMaxLength = 300;
constexpr int kMaxDepth = 64;
constexpr std::string_view kMask = "\"***\"";

// Where a text that is not JSON is cut: no telling where a value ends in it.
constexpr std::array<std::string_view, 10> kPrivateMarks{
    "uid",       "_id",           "adid",  "token",  "receipt",
    "signature", "purchase_data", "order", "social", "\\u"};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// Copies JSON through, with the values of private members masked. Nothing, when the text is not
// JSON.
class Masker {
public:
    explicit Masker(std::string_view text) : text_(text) {}

    std::optional<std::string> Run() {
        Space();
        if (!Value(true, 0)) return std::nullopt;
        Space();
        if (at_ != text_.size()) return std::nullopt;
        return std::move(out_);
    }

private:
    bool Value(bool emit, int depth) {
        if (depth > kMaxDepth || at_ >= text_.size()) return false;
        switch (text_[at_]) {
            case '{':
                return Object(emit, depth);
            case '[':
                return List(emit, depth);
            case '"':
                return String(emit, nullptr);
            default:
                return Scalar(emit);
        }
    }

    bool Object(bool emit, int depth) {
        Take(emit);  // {
        Space(emit);
        if (Peek('}')) return Take(emit), true;
        while (true) {
            std::string key;
            if (!Peek('"') || !String(emit, &key)) return false;
            Space(emit);
            if (!Peek(':')) return false;
            Take(emit);
            Space(emit);
            const bool isPrivate = IsPrivateKey(key);
            if (!Value(emit && !isPrivate, depth + 1)) return false;
            if (emit && isPrivate) out_.append(kMask);
            Space(emit);
            if (Peek('}')) return Take(emit), true;
            if (!Peek(',')) return false;
            Take(emit);
            Space(emit);
        }
    }

    bool List(bool emit, int depth) {
        Take(emit);  // [
        Space(emit);
        if (Peek(']')) return Take(emit), true;
        while (true) {
            if (!Value(emit, depth + 1)) return false;
            Space(emit);
            if (Peek(']')) return Take(emit), true;
            if (!Peek(',')) return false;
            Take(emit);
            Space(emit);
        }
    }

    // Decodes into `decoded` enough to read a member's name: escapes of ASCII letters too.
    bool String(bool emit, std::string* decoded) {
        const std::size_t start = at_++;
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (static_cast<unsigned char>(c) < ' ') return false;
            if (c == '\\') {
                if (at_ >= text_.size()) return false;
                c = text_[at_++];
                if (c == 'u') {
                    if (at_ + 4 > text_.size()) return false;
                    unsigned code = 0;
                    for (int i = 0; i < 4; ++i) {
                        const int digit = HexDigit(text_[at_++]);
                        if (digit < 0) return false;
                        code = code * 16 + static_cast<unsigned>(digit);
                    }
                    c = code < 0x80 ? static_cast<char>(code) : '?';
                } else if (std::string_view("\"\\/bfnrt").find(c) == std::string_view::npos) {
                    return false;
                }
            }
            if (decoded) decoded->push_back(c);
        }
        if (at_ >= text_.size()) return false;
        ++at_;
        if (emit) out_.append(text_.substr(start, at_ - start));
        return true;
    }

    bool Scalar(bool emit) {
        const std::size_t start = at_;
        while (at_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[at_])) ||
                std::string_view("+-.").find(text_[at_]) != std::string_view::npos)) {
            ++at_;
        }
        const std::string_view word = text_.substr(start, at_ - start);
        const bool valid = word == "true" || word == "false" || word == "null" ||
                           (!word.empty() &&
                            (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-'));
        if (valid && emit) out_.append(word);
        return valid;
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool Peek(char c) const { return at_ < text_.size() && text_[at_] == c; }
    void Take(bool emit) {
        if (emit) out_.push_back(text_[at_]);
        ++at_;
    }
    void Space(bool emit = true) {
        while (at_ < text_.size() &&
               std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) {
            Take(emit);
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::string out_;
};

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

bool IsPrivateKey(std::string_view key) {
    std::string name = Lower(key);
    std::erase_if(name, [](char c) { return c == '_' || c == '-'; });
    constexpr std::array<std::string_view, 9> kParts{"token",        "receipt", "signature",
                                                     "purchasedata", "idfa",    "gaid",
                                                     "advertis",     "social",  "secret"};
    return name.ends_with("id") || std::ranges::any_of(kParts, [&](std::string_view part) {
               return name.find(part) != std::string::npos;
           });
}

std::string SafeText(std::string text, const NetEvent& request) {
    std::size_t end = kMaxLength;
    if (std::optional<std::string> masked = Masker(text).Run()) {
        text = std::move(*masked);
    } else {
        const std::string lower = Lower(text);
        for (const std::string_view mark : kPrivateMarks) {
            if (const std::size_t at = lower.find(mark); at < end) {
                end = mark == "\\u" ? at : at + mark.size();
            }
        }
    }

    for (const std::string_view value : PrivateValuesOf(request)) {
        for (std::size_t at = text.find(value); at < kMaxLength;
             at = text.find(value, at + value.size())) {
            text.replace(at, value.size(), value.size(), '*');
        }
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
