/*
 * Maps records to and from JSON text through the Fields interface: a caller's pass names its
 * fields and runs against a Reader or a Writer. For reading, the text first becomes a tree of
 * Values, built by QuickParser or, where that declines, by the nlohmann library and Convert.
 * Reader then walks the tree and keeps the path to the current node for its messages. Writer needs
 * no tree and appends straight to one string. Reader keeps its first error and refuses everything
 * after it, so Read checks for an error once the pass is over.
 */
#include "platform/json/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace platform::json {
namespace {

using Node = nlohmann::json;

// Only a record that can hold itself follows the text this deep.
constexpr std::size_t kMaxDepth = 64;

// A parsed JSON value. Members keep the text's order; where a key repeats, the last one counts.
struct Value {
    enum class Kind : std::uint8_t {
        kNull,
        kBool,
        kInteger,
        kUnsigned,
        kReal,
        kText,
        kList,
        kObject
    };
    // Defined below, because a Member holds a whole Value, which is still incomplete here.
    struct Member;

    // Tells which of the fields below counts; the others keep their defaults.
    Kind kind = Kind::kNull;
    bool flag = false;
    // Whole numbers written with a minus sign go here, the others into `whole`, which reaches
    // twice as far.
    std::int64_t integer = 0;
    std::uint64_t whole = 0;
    double real = 0;
    std::string text;
    std::vector<Value> items;
    std::vector<Member> members;

    bool IsNumber() const {
        return kind == Kind::kInteger || kind == Kind::kUnsigned || kind == Kind::kReal;
    }
    // Meant for numbers only: any other kind gives 0. Whole numbers beyond 2^53 may be rounded.
    double AsReal() const {
        if (kind == Kind::kInteger) return static_cast<double>(integer);
        if (kind == Kind::kUnsigned) return static_cast<double>(whole);
        return real;
    }
    const Member* Find(std::string_view key) const;
};

struct Value::Member {
    std::string key;
    Value value;
};

const Value::Member* Value::Find(std::string_view key) const {
    // From the back, so that {"a":1,"a":2} gives 2. The result points into `members` and lasts
    // only while that vector stays unchanged.
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        if (member->key == key) return &*member;
    }
    return nullptr;
}

// The bytes of one UTF-8 character that starts at `at`, 0 when it is not one (overlong forms,
// surrogates and code points above U+10FFFF are not).
std::size_t Utf8Length(const char* at, const char* end) {
    // Reads without a bounds check: `at` must be before `end`, and later bytes are read only after
    // `within` has checked their place.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(at[i]); };
    const auto within = [&](std::size_t i, unsigned lo, unsigned hi) {
        return at + i < end && byte(i) >= lo && byte(i) <= hi;
    };
    const unsigned lead = byte(0);
    // Control characters count as one byte too; the callers sort them out.
    if (lead < 0x80) return 1;
    // The leads 0xC0 and 0xC1 could only start overlong forms, so they fall through to 0.
    if (lead >= 0xC2 && lead <= 0xDF) return within(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After 0xE0 a second byte below 0xA0 would be overlong, and after 0xED one above 0x9F
        // would be a surrogate: ED A0 80, which would be U+D800, gives 0.
        const unsigned lo = lead == 0xE0 ? 0xA0 : 0x80, hi = lead == 0xED ? 0x9F : 0xBF;
        return within(1, lo, hi) && within(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After 0xF0 the lower bound shuts out overlong forms, and after 0xF4 the upper one shuts
        // out what lies above U+10FFFF.
        const unsigned lo = lead == 0xF0 ? 0x90 : 0x80, hi = lead == 0xF4 ? 0x8F : 0xBF;
        return within(1, lo, hi) && within(2, 0x80, 0xBF) && within(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// Six bits go into each following byte and the rest into the lead: U+20AC becomes E2 82 AC. It
// does not check for surrogates, which ParseEscape has ruled out or joined before.
void AppendUtf8(std::string& text, std::uint32_t code) {
    const auto put = [&](std::uint32_t bits) { text += static_cast<char>(bits); };
    if (code < 0x80) {
        put(code);
    } else if (code < 0x800) {
        put(0xC0 | code >> 6);
        put(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        put(0xE0 | code >> 12);
        put(0x80 | (code >> 6 & 0x3F));
        put(0x80 | (code & 0x3F));
    } else {
        put(0xF0 | code >> 18);
        put(0x80 | (code >> 12 & 0x3F));
        put(0x80 | (code >> 6 & 0x3F));
        put(0x80 | (code & 0x3F));
    }
}

// A strict parser for well-formed text, many times faster than the library's: a long must-send
// queue is read at every start. Whatever it does not take (malformed text, deep nesting, numbers
// beyond a double) goes to the library, which names the fault or reads the rare forms.
class QuickParser {
public:
    explicit QuickParser(std::string_view text)
        : at_(text.data()), end_(text.data() + text.size()) {}

    // Succeeds only if nothing but space follows the value. After a failure `root` may be half
    // filled, so the caller has to reset it.
    bool Parse(Value& root) {
        SkipSpace();
        if (!ParseValue(root, 0)) return false;
        SkipSpace();
        return at_ == end_;
    }

private:
    bool ParseValue(Value& value, std::size_t depth) {
        // The depth limit also bounds the recursion of this parser.
        if (at_ == end_ || depth > kMaxDepth) return false;
        switch (*at_) {
            case '{':
                return ParseObject(value, depth);
            case '[':
                return ParseList(value, depth);
            case '"':
                value.kind = Value::Kind::kText;
                return ParseText(value.text);
            case 't':
                value.kind = Value::Kind::kBool;
                value.flag = true;
                return Take("true");
            case 'f':
                value.kind = Value::Kind::kBool;
                return Take("false");
            case 'n':
                // Nothing to set: the value comes in fresh, with kNull as its kind. "false"
                // likewise relies on the flag's default.
                return Take("null");
            default:
                return ParseNumber(value);
        }
    }

    bool ParseObject(Value& value, std::size_t depth) {
        value.kind = Value::Kind::kObject;
        ++at_;
        SkipSpace();
        // The empty object is accepted only here. After a comma the loop insists on another key,
        // so {"a":1,} is refused.
        if (at_ != end_ && *at_ == '}') return ++at_, true;
        while (true) {
            SkipSpace();
            if (at_ == end_ || *at_ != '"') return false;
            // The reference stays good while the member is parsed, since nested values grow
            // vectors of their own and not this one.
            Value::Member& member = value.members.emplace_back();
            if (!ParseText(member.key)) return false;
            SkipSpace();
            if (at_ == end_ || *at_ != ':') return false;
            ++at_;
            SkipSpace();
            if (!ParseValue(member.value, depth + 1)) return false;
            SkipSpace();
            if (at_ == end_) return false;
            if (*at_ == '}') return ++at_, true;
            if (*at_++ != ',') return false;
        }
    }

    bool ParseList(Value& value, std::size_t depth) {
        value.kind = Value::Kind::kList;
        ++at_;
        SkipSpace();
        if (at_ != end_ && *at_ == ']') return ++at_, true;
        while (true) {
            SkipSpace();
            // A closing bracket starts no value, so [1,] fails in ParseNumber.
            if (!ParseValue(value.items.emplace_back(), depth + 1)) return false;
            SkipSpace();
            if (at_ == end_) return false;
            if (*at_ == ']') return ++at_, true;
            if (*at_++ != ',') return false;
        }
    }

    // Starts on the opening quote and ends behind the closing one. Runs of plain characters are
    // copied in one piece; only escapes and multi-byte characters interrupt them.
    bool ParseText(std::string& text) {
        ++at_;
        while (true) {
            const char* run = at_;
            while (at_ != end_ && IsPlain(*at_)) ++at_;
            text.append(run, at_);
            if (at_ == end_) return false;
            const char c = *at_;
            if (c == '"') return ++at_, true;
            if (c == '\\') {
                if (!ParseEscape(text)) return false;
            } else {
                const std::size_t length = Utf8Length(at_, end_);
                if (length < 2) return false;  // A control character or a broken sequence.
                text.append(at_, length);
                at_ += length;
            }
        }
    }

    static bool IsPlain(char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    }

    // Starts on the backslash. An escape JSON does not know fails, and the text goes to the
    // library.
    bool ParseEscape(std::string& text) {
        if (++at_ == end_) return false;
        const char c = *at_++;
        switch (c) {
            case '"':
            case '\\':
            case '/':
                text += c;
                return true;
            case 'b':
                text += '\b';
                return true;
            case 'f':
                text += '\f';
                return true;
            case 'n':
                text += '\n';
                return true;
            case 'r':
                text += '\r';
                return true;
            case 't':
                text += '\t';
                return true;
            case 'u':
                break;
            default:
                return false;
        }
        std::uint32_t code = 0;
        if (!TakeHex(code)) return false;
        // The second half of a surrogate pair cannot stand first.
        if (code >= 0xDC00 && code <= 0xDFFF) return false;
        if (code >= 0xD800 && code <= 0xDBFF) {
            std::uint32_t low = 0;
            if (!Take("\\u") || !TakeHex(low) || low < 0xDC00 || low > 0xDFFF) return false;
            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200, which is
            // U+1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        AppendUtf8(text, code);
        return true;
    }

    bool TakeHex(std::uint32_t& code) {
        // Four characters have to be left, or from_chars would be given a range past the end.
        if (end_ - at_ < 4) return false;
        const auto [stop, error] = std::from_chars(at_, at_ + 4, code, 16);
        // from_chars would take a sign; JSON has four hex digits.
        if (error != std::errc{} || stop != at_ + 4 || *at_ == '-' || *at_ == '+') return false;
        at_ += 4;
        return true;
    }

    bool ParseNumber(Value& value) {
        // The shape is checked by hand against JSON's grammar, because from_chars alone would take
        // forms such as "1." or "012". The conversion then runs over exactly the characters that
        // passed.
        const char* start = at_;
        const auto digits = [&] {
            const char* first = at_;
            while (at_ != end_ && *at_ >= '0' && *at_ <= '9') ++at_;
            return at_ != first;
        };
        if (at_ != end_ && *at_ == '-') ++at_;
        if (at_ != end_ && *at_ == '0') {
            // A leading zero stands alone: of "012" only the 0 is taken, and whoever called
            // refuses the 1 that follows.
            ++at_;
        } else if (!digits()) {
            return false;
        }
        bool isReal = false;
        if (at_ != end_ && *at_ == '.') {
            ++at_;
            if (!digits()) return false;
            isReal = true;
        }
        if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            if (!digits()) return false;
            isReal = true;
        }
        // Whole numbers that fit are kept exact, the others become doubles, as in the library.
        if (!isReal && *start == '-') {
            // -5 is kept as kInteger and 7, below, as kUnsigned. A number too large for its type,
            // such as 2^64, makes from_chars fail and goes on to the double.
            if (std::from_chars(start, at_, value.integer).ec == std::errc{}) {
                value.kind = Value::Kind::kInteger;
                return true;
            }
        } else if (!isReal) {
            if (std::from_chars(start, at_, value.whole).ec == std::errc{}) {
                value.kind = Value::Kind::kUnsigned;
                return true;
            }
        }
        const auto [stop, error] = std::from_chars(start, at_, value.real);
        value.kind = Value::Kind::kReal;
        // 1e999 fits no double and fails here, so the library gets the text and reports the range.
        return error == std::errc{} && stop == at_ && std::isfinite(value.real);
    }

    // Moves on only when the whole word is there. What follows is the caller's matter: "nullx"
    // passes here and is refused at the x.
    bool Take(std::string_view word) {
        if (static_cast<std::size_t>(end_ - at_) < word.size() ||
            std::string_view(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    void SkipSpace() {
        while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }

    const char* at_;
    const char* end_;
};

// The library's tree as a Value, as deep as a reader can go.
void Convert(const Node& node, Value& value, std::size_t depth) {
    using Kind = Value::Kind;
    switch (node.type()) {
        case Node::value_t::boolean:
            value.kind = Kind::kBool;
            value.flag = node.get<bool>();
            break;
        case Node::value_t::number_integer:
            value.kind = Kind::kInteger;
            value.integer = node.get<std::int64_t>();
            break;
        case Node::value_t::number_unsigned:
            value.kind = Kind::kUnsigned;
            value.whole = node.get<std::uint64_t>();
            break;
        case Node::value_t::number_float:
            value.kind = Kind::kReal;
            value.real = node.get<double>();
            break;
        case Node::value_t::string:
            value.kind = Kind::kText;
            value.text = node.get_ref<const std::string&>();
            break;
        case Node::value_t::array:
            value.kind = Kind::kList;
            // Deeper contents are dropped, which no Reader can notice: it enters nodes down to
            // depth 63 at most, counting the root as 0.
            if (depth >= kMaxDepth) break;
            for (const Node& item : node) Convert(item, value.items.emplace_back(), depth + 1);
            break;
        case Node::value_t::object:
            value.kind = Kind::kObject;
            if (depth >= kMaxDepth) break;
            for (auto member = node.begin(); member != node.end(); ++member) {
                Value::Member& converted = value.members.emplace_back();
                converted.key = member.key();
                Convert(*member, converted.value, depth + 1);
            }
            break;
        // Null needs no work, as kNull is the default.
        default:
            break;
    }
}

// Answers a pass from a tree of Values, which has to outlive it. A target is written only when its
// value fits and no error came before; otherwise it keeps what it held.
class Reader final : public Fields {
public:
    explicit Reader(const Value& root) : path_{{&root}} {}

    const std::string& error() const { return error_; }

    bool IsReading() const override { return true; }

    void Map(bool& value) override {
        if (Expect(node().kind == Value::Kind::kBool, "true or false")) value = node().flag;
    }
    void Map(float& value) override { MapReal(value); }
    void Map(double& value) override { MapReal(value); }
    void Map(std::string& value) override {
        if (Expect(node().kind == Value::Kind::kText, "a text")) value = node().text;
    }

private:
    struct Step {
        const Value* node;
        const std::string* key = nullptr;  // Null for a list item.
        std::size_t index = 0;
    };

    // The path starts with the root and loses only what Enter added, so it is not empty.
    const Value& node() const { return *path_.back().node; }

    template <class T>
    void MapReal(T& value) {
        if (!Expect(node().IsNumber(), "a number")) return;
        // Checked after the conversion: 1e39 is a fine double but infinite as a float, and is
        // refused for one.
        const auto number = static_cast<T>(node().AsReal());
        if (Expect(std::isfinite(number), "a number in range")) value = number;
    }

    void MapInteger(std::int64_t& value, std::int64_t min, std::int64_t max) override {
        const std::optional<std::int64_t> number = WholeNumber();
        // The range comes from the caller, so a number too large for the field is an error and is
        // not cut down to fit.
        if (Expect(number && *number >= min && *number <= max, "a whole number in range")) {
            value = *number;
        }
    }

    std::optional<std::int64_t> WholeNumber() const {
        switch (node().kind) {
            case Value::Kind::kReal: {
                // Beyond 2^53 a double no longer tells whole numbers apart.
                const double real = node().real;
                // 2.0 is taken as 2, while 2.5 is refused. The bound also keeps the cast within 64
                // bits.
                if (real != std::trunc(real) || std::abs(real) > 0x1p53) return std::nullopt;
                return static_cast<std::int64_t>(real);
            }
            case Value::Kind::kUnsigned:
                // Such a value would turn negative in the cast.
                if (node().whole > INT64_MAX) return std::nullopt;
                return static_cast<std::int64_t>(node().whole);
            case Value::Kind::kInteger:
                return node().integer;
            default:
                return std::nullopt;
        }
    }

    bool BeginObject() override { return Expect(node().kind == Value::Kind::kObject, "an object"); }

    // The size passed in matters only for writing; here the list in the text decides.
    std::optional<std::size_t> BeginList(std::size_t) override {
        if (!Expect(node().kind == Value::Kind::kList, "a list")) return std::nullopt;
        return node().items.size();
    }

    bool EnterMember(std::string_view key) override {
        // A missing key gives false without an error, just as a null does in Enter, so a record
        // may lack fields.
        const Value::Member* member = node().Find(key);
        return member && Enter({&member->value, &member->key});
    }
    bool EnterItem(std::size_t index) override {
        // The index has to be below the count that BeginList returned.
        return Enter({&node().items[index], nullptr, index});
    }
    // Belongs to an Enter that returned true; after a false one nothing was added to the path.
    void Leave() override { path_.pop_back(); }

    bool Enter(Step step) {
        if (step.node->kind == Value::Kind::kNull ||
            !Expect(path_.size() < kMaxDepth, "less nesting")) {
            return false;
        }
        path_.push_back(step);
        return true;
    }

    std::vector<std::string> Keys() const override {
        // Later members overwrite earlier ones, as in Find, and the map sorts the keys.
        // {"b":1,"a":2,"b":null} gives only "a", because the last "b" is null.
        std::map<std::string_view, const Value*> last;
        for (const Value::Member& member : node().members) last[member.key] = &member.value;
        std::vector<std::string> keys;
        for (const auto& [key, value] : last) {
            if (value->kind != Value::Kind::kNull) keys.emplace_back(key);
        }
        return keys;
    }

    // False from the first failure on, which winds the pass down.
    bool Expect(bool holds, std::string_view what) {
        // Only the first error is kept, with its place, as in "$.items[2].name: expected a text".
        // Later ones could be mere consequences of it.
        if (!holds && error_.empty()) error_ = Place().append(": expected ").append(what);
        return error_.empty();
    }

    std::string Place() const {
        std::string place = "$";
        // The first step is the root, already written as "$".
        for (auto step = path_.begin() + 1; step != path_.end(); ++step) {
            place += step->key ? '.' + *step->key : '[' + std::to_string(step->index) + ']';
        }
        return place;
    }

    std::vector<Step> path_;
    std::string error_;
};

// Appends the text as the pass goes, so the order of the calls is the order of the output. It
// keeps no state beside the text: even the commas are decided by its last character.
class Writer final : public Fields {
public:
    std::string TakeText() { return std::move(text_); }

    bool IsReading() const override { return false; }

    void Map(bool& value) override { text_ += value ? "true" : "false"; }
    void Map(float& value) override { AppendReal(value); }
    void Map(double& value) override { AppendReal(value); }
    void Map(std::string& value) override { AppendText(value); }

private:
    void MapInteger(std::int64_t& value, std::int64_t, std::int64_t) override {
        // The longest 64-bit number, with its sign, takes 20 characters.
        char buffer[24];
        text_.append(buffer, std::to_chars(buffer, std::end(buffer), value).ptr);
    }

    bool BeginObject() override {
        text_ += '{';
        return true;
    }
    void EndObject() override { text_ += '}'; }

    std::optional<std::size_t> BeginList(std::size_t size) override {
        text_ += '[';
        return size;
    }
    void EndList() override { text_ += ']'; }

    bool EnterMember(std::string_view key) override {
        Separate();
        AppendText(key);
        text_ += ':';
        return true;
    }
    bool EnterItem(std::size_t) override {
        Separate();
        return true;
    }

    void Separate() {
        // An opening bracket at the end means that this is the first element. A text that ends in
        // one cannot mislead, since its closing quote comes after it. The string is not empty
        // here, as an object or list has been opened.
        if (text_.back() != '{' && text_.back() != '[') text_ += ',';
    }

    // The shortest decimals that read back as the same value of this width.
    template <class T>
    void AppendReal(T value) {
        // JSON has no infinity or NaN. Reader passes over a null, so such a field keeps its value
        // when read back.
        if (!std::isfinite(value)) {
            text_ += "null";
            return;
        }
        char buffer[32];
        const std::string_view digits(buffer, std::to_chars(buffer, std::end(buffer), value).ptr);
        text_ += digits;
        // Keeps a real recognisable as one: 1 is written as 1.0, while 0.5 and 1e+30 stay as they
        // are.
        if (digits.find_first_of(".e") == std::string_view::npos) text_ += ".0";
    }

    // As the library writes texts, byte for byte (stored files rely on it), without its detour
    // through a tree; broken UTF-8, which it replaces, is left to it.
    void AppendText(std::string_view text) {
        // Remembered so that AppendRepaired can take back what was written of this text.
        const std::size_t start = text_.size();
        text_.reserve(start + text.size() + 2);
        text_ += '"';
        for (const char* at = text.data(); at != text.data() + text.size();) {
            const char* run = at;
            while (at != text.data() + text.size() && IsPlain(*at)) ++at;
            text_.append(run, at);
            if (at == text.data() + text.size()) break;
            const auto c = static_cast<unsigned char>(*at);
            if (c >= 0x80) {
                const std::size_t length = Utf8Length(at, text.data() + text.size());
                // One broken sequence hands over the whole text, including the part already
                // written.
                if (length == 0) return AppendRepaired(start, text);
                text_.append(at, length);
                at += length;
                continue;
            }
            switch (c) {
                case '"':
                    text_ += "\\\"";
                    break;
                case '\\':
                    text_ += "\\\\";
                    break;
                case '\b':
                    text_ += "\\b";
                    break;
                case '\f':
                    text_ += "\\f";
                    break;
                case '\n':
                    text_ += "\\n";
                    break;
                case '\r':
                    text_ += "\\r";
                    break;
                case '\t':
                    text_ += "\\t";
                    break;
                default: {
                    constexpr char kHex[] = "0123456789abcdef";
                    text_ += "\\u00";
                    text_ += kHex[c >> 4];
                    text_ += kHex[c & 0xF];
                }
            }
            ++at;
        }
        text_ += '"';
    }

    void AppendRepaired(std::size_t start, std::string_view text) {
        // Cuts off the opening quote as well, because the library writes both quotes itself.
        text_.resize(start);
        text_ += Node(text).dump(-1, ' ', false, Node::error_handler_t::replace);
    }

    static bool IsPlain(char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '"' && c != '\\';
    }

    std::string text_;
};

}  // namespace

// Takes the next key off the front of a list parted by commas and spaces. From "a, b" it returns
// "a" and leaves ", b"; the next call gives "b", and the one after it an empty key, which marks
// the end. The result points into the caller's text.
std::string_view Fields::TakeKey(std::string_view& keys) {
    // By hand: this runs for every field of every record read or written.
    const auto isGap = [](char c) { return c == ',' || c == ' '; };
    std::size_t start = 0;
    while (start < keys.size() && isGap(keys[start])) ++start;
    std::size_t end = start;
    while (end < keys.size() && !isGap(keys[end])) ++end;
    const std::string_view key = keys.substr(start, end - start);
    keys.remove_prefix(end);
    return key;
}

Status detail::Read(std::string_view text, const Pass& pass) {
    Value root;
    if (!QuickParser(text).Parse(root)) {
        // The quick parser may have left a part of the tree behind, and Convert only adds to what
        // it finds.
        root = {};
        try {
            Convert(Node::parse(text), root, 0);
        } catch (const Node::parse_error& error) {
            // The library's own message quotes the text, which may be huge or private.
            return Failure{"malformed JSON at byte " + std::to_string(error.byte)};
        } catch (const Node::exception&) {
            return Failure{"malformed JSON: a number is out of range"};
        }
    }
    Reader reader(root);
    pass(reader);
    // Fields read before the first error have already been written to their targets when this
    // failure is returned.
    if (!reader.error().empty()) return Failure{reader.error()};
    return kOk;
}

std::string detail::Write(const Pass& pass) {
    Writer writer;
    pass(writer);
    return writer.TakeText();
}

}  // namespace platform::json
