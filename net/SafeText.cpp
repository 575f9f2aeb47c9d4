/*
 * Masks private values in a server's text, cuts it to length and flattens it to one line. SafeText
 * runs a Masker over the text twice: the first pass tells whether it is JSON and collects what the
 * private members hold, the second writes a copy in which string values that contain those or the
 * request's own values are starred. A text that does not parse is cut at the earliest private mark
 * instead. Both ways end in the same steps, whose order matters: stars, which keep the length,
 * then the cut, then the control bytes.
 */
#include "net/SafeText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <functional>
#include <optional>
#include <vector>

#include "net/records/Requests.h"

namespace lark {
namespace {

// Counted in bytes, without the dots that SafeText puts after a cut.
constexpr std::size_t kMaxLength = 300;
// Bounds the recursion of Value, so that deep nesting cannot exhaust the stack. The outermost
// value has depth 0; a value at depth 65 makes the whole text count as not JSON.
constexpr int kMaxDepth = 64;
constexpr std::string_view kMask = "\"***\"";

// Where a text that is not JSON is cut: no telling where a value ends in it.
constexpr std::array<std::string_view, 10> kPrivateMarks{
    "uid",       "_id",           "adid",  "token",  "receipt",
    "signature", "purchase_data", "order", "social", "\\u"};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for the negative values
    // that UTF-8 bytes have where char is signed.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// A private value this short in a member of its own is no telling mark elsewhere: "1" or "x".
constexpr std::size_t kShortestEchoed = 4;

// Expects a code up to 0x10FFFF that is not a surrogate, which CodePoint sees to. Example: 0xE9
// takes two bytes, 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
void AppendUtf8(std::string& to, unsigned code) {
    const auto byte = [&to](unsigned value) { to.push_back(static_cast<char>(value)); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

// As a JSON string again, quotes included.
std::string Encoded(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(c);
        } else if (static_cast<unsigned char>(c) < ' ') {
            constexpr std::string_view kHex = "0123456789abcdef";
            out.append("\\u00");
            out.push_back(kHex[static_cast<unsigned char>(c) >> 4]);
            out.push_back(kHex[static_cast<unsigned char>(c) & 0xF]);
        } else {
            out.push_back(c);
        }
    }
    out.push_back('"');
    return out;
}

// Stars over every appearance of the values, the longest first. False when there is none.
bool Hide(std::string& text, const std::vector<std::string>& values) {
    bool hid = false;
    // The order is the caller's duty. With "abcd" before "abcdef", the text "abcdef" would become
    // "****ef", and the longer value would no longer be found.
    for (const std::string& value : values) {
        // The search goes on behind the stars, so a value needs at least one byte: with an empty
        // one `at` would stand still and the loop would not end.
        for (std::size_t at = text.find(value); at != std::string::npos;
             at = text.find(value, at + value.size())) {
            text.replace(at, value.size(), value.size(), '*');
            hid = true;
        }
    }
    return hid;
}

// Copies JSON through, with the values of private members masked, and the `hidden` values too
// wherever a text holds them, escaped or not. Nothing, when the text is not JSON.
class Masker {
public:
    // Keeps only a view of the text, which must outlive the Masker unchanged. One object serves
    // one Run, since that moves the output out and leaves the position at the end.
    Masker(std::string_view text, std::vector<std::string> hidden)
        : text_(text), hidden_(std::move(hidden)) {}

    std::optional<std::string> Run() {
        Space();
        if (!Value(true, 0)) return std::nullopt;
        Space();
        // Anything left after the one value, as in "{} x", means that the text is not JSON.
        if (at_ != text_.size()) return std::nullopt;
        return std::move(out_);
    }

    // What the private members held, decoded: after Run.
    std::vector<std::string>& privateValues() { return privateValues_; }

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
            // A name must follow here, also after a comma, so a trailing comma as in {"a":1,} is
            // refused.
            if (!Peek('"') || !String(emit, &key)) return false;
            Space(emit);
            if (!Peek(':')) return false;
            Take(emit);
            Space(emit);
            const bool isPrivate = IsPrivateKey(key);
            // A count and not a flag, because private members nest: in
            // {"token":{"uid":"abcd"},"n":1} leaving "uid" must not end the privacy of "token".
            // The value is still parsed, without output, to find its end and to collect what it
            // holds.
            privateDepth_ += isPrivate;
            const bool isValue = Value(emit && !isPrivate, depth + 1);
            privateDepth_ -= isPrivate;
            if (!isValue) return false;
            // Only the outermost private member writes the mask; one inside it has `emit` false
            // already. The example above comes out as {"token":"***","n":1}.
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
            // Elements inherit `emit` and the private depth, so a list under a private name is
            // collected element by element.
            if (!Value(emit, depth + 1)) return false;
            Space(emit);
            if (Peek(']')) return Take(emit), true;
            if (!Peek(',')) return false;
            Take(emit);
            Space(emit);
        }
    }

    // A member's name goes to `key`. A value is copied as it came unless it holds a hidden value.
    bool String(bool emit, std::string* key) {
        // `start` stays on the opening quote, so that the raw copy further down includes both
        // quotes.
        const std::size_t start = at_++;
        std::string decoded;
        while (at_ < text_.size() && text_[at_] != '"') {
            const char c = text_[at_++];
            if (static_cast<unsigned char>(c) < ' ') return false;
            if (c != '\\') {
                decoded.push_back(c);
                continue;
            }
            if (at_ >= text_.size()) return false;
            const char escaped = text_[at_++];
            if (escaped == 'u') {
                const std::optional<unsigned> code = CodePoint();
                if (!code) return false;
                AppendUtf8(decoded, *code);
                continue;
            }
            constexpr std::string_view kEscapes = "\"\\/bfnrt";
            constexpr std::string_view kMeanings = "\"\\/\b\f\n\r\t";
            // The two strings run in parallel: 'n' is at index 5 of the first, and index 5 of the
            // second is the newline.
            const std::size_t which = kEscapes.find(escaped);
            if (which == std::string_view::npos) return false;
            decoded.push_back(kMeanings[which]);
        }
        // The text ended before the closing quote.
        if (at_ >= text_.size()) return false;
        ++at_;
        if (key) {
            *key = std::move(decoded);
        } else if (privateDepth_ > 0) {
            // No output is needed here: `emit` is false whenever the private depth is above zero.
            Remember(std::move(decoded));
            return true;
        }
        // Still reached by names inside a private value, which are parsed but not written.
        if (!emit) return true;
        if (!key && Hide(decoded, hidden_)) {
            // Encoded anew because the stars were set in the decoded text. Other escapes may
            // change their form on the way: "\/" comes back as "/".
            out_.append(Encoded(decoded));
        } else {
            out_.append(text_.substr(start, at_ - start));
        }
        return true;
    }

    // After "\\u": one escape, or the two of a surrogate pair.
    std::optional<unsigned> CodePoint() {
        const std::optional<unsigned> unit = HexUnit();
        if (!unit) return std::nullopt;
        constexpr unsigned kReplacement = 0xFFFD;
        if (*unit < 0xD800 || *unit > 0xDFFF) return unit;
        // A low half without a high one before it, or a high half with no escape after it, has no
        // character of its own and becomes U+FFFD.
        if (*unit > 0xDBFF || text_.substr(at_, 2) != "\\u") return kReplacement;
        const std::size_t afterFirst = at_;
        at_ += 2;
        const std::optional<unsigned> low = HexUnit();
        if (!low) return std::nullopt;
        if (*low < 0xDC00 || *low > 0xDFFF) {
            at_ = afterFirst;
            return kReplacement;
        }
        return 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00);
    }

    std::optional<unsigned> HexUnit() {
        if (at_ + 4 > text_.size()) return std::nullopt;
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = HexDigit(text_[at_++]);
            if (digit < 0) return std::nullopt;
            code = code * 16 + static_cast<unsigned>(digit);
        }
        return code;
    }

    bool Scalar(bool emit) {
        const std::size_t start = at_;
        while (at_ < text_.size() &&
               (std::isalnum(static_cast<unsigned char>(text_[at_])) ||
                std::string_view("+-.").find(text_[at_]) != std::string_view::npos)) {
            ++at_;
        }
        // The word is empty when some other character, such as a comma, stands where a value is
        // due; that makes the text invalid.
        const std::string_view word = text_.substr(start, at_ - start);
        const bool isWord = word == "true" || word == "false" || word == "null";
        const bool valid =
            isWord || (!word.empty() &&
                       (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-'));
        // "true" and "null" have four bytes and would pass the length test in Remember, and then
        // be starred in unrelated texts.
        if (valid && !isWord && privateDepth_ > 0) Remember(std::string(word));
        if (valid && emit) out_.append(word);
        return valid;
    }

    void Remember(std::string value) {
        if (value.size() >= kShortestEchoed) privateValues_.push_back(std::move(value));
    }

    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    bool Peek(char c) const { return at_ < text_.size() && text_[at_] == c; }
    // Reads without a bounds check, so callers must have seen a character at the position first,
    // as Peek and Space do.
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
    // Longest first, as Hide needs it. Empty in the first pass, which only collects.
    std::vector<std::string> hidden_;
    std::size_t at_ = 0;
    // The number of private members around the current position.
    int privateDepth_ = 0;
    std::string out_;
    std::vector<std::string> privateValues_;
};

// The token is the last text in the escaped purchase data.
std::string_view PurchaseTokenOf(std::string_view purchaseData) {
    // A double quote in percent-encoding. In "%22t%22%3A%22abc%22%7D" the last one closes the
    // token and is cut off with what follows; the last one then left opens it, which gives "abc".
    // With fewer than two quotes no token is taken.
    constexpr std::string_view kQuote = "%22";
    purchaseData = purchaseData.substr(0, purchaseData.rfind(kQuote));
    const std::size_t opening = purchaseData.rfind(kQuote);
    return opening == std::string_view::npos ? "" : purchaseData.substr(opening + kQuote.size());
}

std::vector<std::string_view> PrivateValuesOf(const NetEvent& request) {
    // The views point into the request and must not outlive it.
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
    // UTF-8 bytes after the first have the form 10xxxxxx: 0xA9 & 0xC0 is 0x80, while the leading
    // 0xC3 gives 0xC0.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

bool IsPrivateKey(std::string_view key) {
    // Case and separators are dropped first, so "Purchase_Data" and "purchase-data" both match
    // "purchasedata". The ending "id" is broad on purpose of no exception: "vl_uid", "itemID" and
    // "gid" are private alike.
    std::string name = Lower(key);
    std::erase_if(name, [](char c) { return c == '_' || c == '-'; });
    constexpr std::array<std::string_view, 10> kParts{
        "token", "receipt",  "signature", "purchasedata", "idfa",
        "gaid",  "advertis", "social",    "secret",       "order"};
    return name.ends_with("id") || std::ranges::any_of(kParts, [&](std::string_view part) {
               return name.find(part) != std::string::npos;
           });
}

std::string SafeText(std::string text, const NetEvent& request) {
    std::size_t end = kMaxLength;
    // What the text keeps private in one member it may echo in another.
    Masker reader(text, {});
    if (reader.Run()) {
        std::vector<std::string> hidden = std::move(reader.privateValues());
        for (const std::string_view value : PrivateValuesOf(request)) hidden.emplace_back(value);
        std::ranges::sort(hidden, std::greater{},
                          [](const std::string& value) { return value.size(); });
        // The second pass cannot fail: the hidden values change the output but not the parsing,
        // and the first pass accepted this same text.
        text = Masker(text, std::move(hidden)).Run().value();
    } else {
        // Lower works byte for byte, so a position found in the copy is valid in `text` too.
        const std::string lower = Lower(text);
        for (const std::string_view mark : kPrivateMarks) {
            if (const std::size_t at = lower.find(mark); at < end) {
                // The mark itself is kept and what follows goes: "bad token=abc" ends as "bad
                // token...". An escape is dropped together with the rest, since it could spell
                // part of a private name.
                end = mark == "\\u" ? at : at + mark.size();
            }
        }
    }

    for (const std::string_view value : PrivateValuesOf(request)) {
        // A value that begins before the limit is starred whole, so the cut cannot leave its
        // beginning readable. npos is above the limit and ends the loop as well.
        for (std::size_t at = text.find(value); at < kMaxLength;
             at = text.find(value, at + value.size())) {
            text.replace(at, value.size(), value.size(), '*');
        }
    }

    // `end` is moved back to the first byte of a character, so that the cut does not split one: if
    // a two-byte character starts at 299, both its bytes go.
    if (end < text.size()) {
        while (end > 0 && IsContinuationByte(text[end])) --end;
        text.replace(end, std::string::npos, "...");
    }

    // Done last, after the parsing and the search have seen the text as it came. Line breaks and
    // tabs between JSON members become spaces here.
    std::ranges::replace_if(
        text, [](unsigned char c) { return c < ' '; }, ' ');
    return text;
}

}  // namespace lark
