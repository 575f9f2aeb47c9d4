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

class Reader final : public Fields {
public:
    explicit Reader(const Node& root) : path_{{&root}} {}

    const std::string& error() const { return error_; }

    bool IsReading() const override { return true; }

    void Map(bool& value) override {
        if (Expect(node().is_boolean(), "true or false")) value = node().get<bool>();
    }
    void Map(float& value) override { MapReal(value); }
    void Map(double& value) override { MapReal(value); }
    void Map(std::string& value) override {
        if (Expect(node().is_string(), "a text")) value = node().get_ref<const std::string&>();
    }

private:
    struct Step {
        const Node* node;
        const std::string* key = nullptr;  // Null for a list item.
        std::size_t index = 0;
    };

    const Node& node() const { return *path_.back().node; }

    template <class T>
    void MapReal(T& value) {
        if (!Expect(node().is_number(), "a number")) return;
        const auto number = static_cast<T>(node().get<double>());
        if (Expect(std::isfinite(number), "a number in range")) value = number;
    }

    void MapInteger(std::int64_t& value, std::int64_t min, std::int64_t max) override {
        const std::optional<std::int64_t> number = WholeNumber();
        if (Expect(number && *number >= min && *number <= max, "a whole number in range")) {
            value = *number;
        }
    }

    std::optional<std::int64_t> WholeNumber() const {
        if (node().is_number_float()) {
            // Beyond 2^53 a double no longer tells whole numbers apart.
            const auto real = node().get<double>();
            if (real != std::trunc(real) || std::abs(real) > 0x1p53) return std::nullopt;
        } else if (node().is_number_unsigned()) {
            if (node().get<std::uint64_t>() > INT64_MAX) return std::nullopt;
        } else if (!node().is_number_integer()) {
            return std::nullopt;
        }
        return node().get<std::int64_t>();
    }

    bool BeginObject() override { return Expect(node().is_object(), "an object"); }

    std::optional<std::size_t> BeginList(std::size_t) override {
        if (!Expect(node().is_array(), "a list")) return std::nullopt;
        return node().size();
    }

    bool EnterMember(std::string_view key) override {
        const auto member = node().find(key);
        return member != node().end() && Enter({&*member, &member.key()});
    }
    bool EnterItem(std::size_t index) override { return Enter({&node()[index], nullptr, index}); }
    void Leave() override { path_.pop_back(); }

    bool Enter(Step step) {
        if (step.node->is_null() || !Expect(path_.size() < kMaxDepth, "less nesting")) return false;
        path_.push_back(step);
        return true;
    }

    std::vector<std::string> Keys() const override {
        std::vector<std::string> keys;
        for (auto member = node().begin(); member != node().end(); ++member) {
            if (!member->is_null()) keys.push_back(member.key());
        }
        return keys;
    }

    // False from the first failure on, which winds the pass down.
    bool Expect(bool holds, std::string_view what) {
        if (!holds && error_.empty()) error_ = Place().append(": expected ").append(what);
        return error_.empty();
    }

    std::string Place() const {
        std::string place = "$";
        for (auto step = path_.begin() + 1; step != path_.end(); ++step) {
            place += step->key ? '.' + *step->key : '[' + std::to_string(step->index) + ']';
        }
        return place;
    }

    std::vector<Step> path_;
    std::string error_;
};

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
        text_ += std::to_string(value);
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
        if (text_.back() != '{' && text_.back() != '[') text_ += ',';
    }

    // The shortest decimals that read back as the same value of this width.
    template <class T>
    void AppendReal(T value) {
        if (!std::isfinite(value)) {
            text_ += "null";
            return;
        }
        char buffer[32];
        const std::string_view digits(buffer, std::to_chars(buffer, std::end(buffer), value).ptr);
        text_ += digits;
        if (digits.find_first_of(".e") == std::string_view::npos) text_ += ".0";
    }

    void AppendText(std::string_view text) {
        const auto isPlain = [](char c) { return c >= ' ' && c <= '~' && c != '"' && c != '\\'; };
        if (std::ranges::all_of(text, isPlain)) {
            text_.append(1, '"').append(text).append(1, '"');
        } else {
            text_ += Node(text).dump(-1, ' ', false, Node::error_handler_t::replace);
        }
    }

    std::string text_;
};

}  // namespace

std::string_view Fields::TakeKey(std::string_view& keys) {
    keys.remove_prefix(std::min(keys.find_first_not_of(", "), keys.size()));
    const std::string_view key = keys.substr(0, keys.find_first_of(", "));
    keys.remove_prefix(key.size());
    return key;
}

Status detail::Read(std::string_view text, const Pass& pass) {
    Node root;
    try {
        root = Node::parse(text);
    } catch (const Node::parse_error& error) {
        // The library's own message quotes the text, which may be huge or private.
        return Failure{"malformed JSON at byte " + std::to_string(error.byte)};
    } catch (const Node::exception&) {
        return Failure{"malformed JSON: a number is out of range"};
    }
    Reader reader(root);
    pass(reader);
    if (!reader.error().empty()) return Failure{reader.error()};
    return kOk;
}

std::string detail::Write(const Pass& pass) {
    Writer writer;
    pass(writer);
    return writer.TakeText();
}

}  // namespace platform::json
