#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Result.h"

// Records as JSON. A record lists its stored fields once, for reading and writing alike:
//
//   struct Reply : ReplyBase {
//       int remain_cash = 0;
//       std::vector<Item> items;
//       std::optional<Data> data;
//
//       void MapFields(platform::json::Fields& fields) {
//           ReplyBase::MapFields(fields);
//           JSON_FIELDS(fields, remain_cash, items, data);
//       }
//   };
//
// A field may be a bool, an integer, an enumeration (as its number), a float, a text, a record, or
// a vector, text-keyed map, optional or shared_ptr of these. MapFields may be virtual.
namespace platform::json {

class Fields;

template <class T>
concept Record = requires(T& record, Fields& fields) {
    record.MapFields(fields);
};

// One pass over a record, either filling its fields or writing them out.
class Fields {
public:
    virtual bool IsReading() const = 0;

    // Maps one field under the key. An empty optional or pointer is not written.
    template <class T>
    void operator()(std::string_view key, T& field) {
        if (!IsReading() && IsEmpty(field)) return;
        if (!EnterMember(key)) return;
        Map(field);
        Leave();
    }

    // Maps each field under the next of the comma-separated keys; see JSON_FIELDS.
    template <class... T>
    void Each(std::string_view keys, T&... fields) {
        ((*this)(TakeKey(keys), fields), ...);
    }

    // Maps the value the pass stands on.
    virtual void Map(bool& value) = 0;
    virtual void Map(float& value) = 0;
    virtual void Map(double& value) = 0;
    virtual void Map(std::string& value) = 0;

    template <std::integral T>
    void Map(T& value) {
        static_assert(std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t));
        std::int64_t wide = value;
        MapInteger(wide, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
        if (IsReading()) value = static_cast<T>(wide);
    }

    template <class T>
    requires std::is_enum_v<T>
    void Map(T& value) {
        auto number = static_cast<std::underlying_type_t<T>>(value);
        Map(number);
        if (IsReading()) value = static_cast<T>(number);
    }

    template <Record T>
    void Map(T& record) {
        if (!BeginObject()) return;
        record.MapFields(*this);
        EndObject();
    }

    template <class T>
    void Map(std::optional<T>& value) {
        if (!value) value.emplace();
        Map(*value);
    }

    template <class T>
    void Map(std::shared_ptr<T>& value) {
        if (IsReading()) value = std::make_shared<T>();
        Map(*value);
    }

    template <class T>
    void Map(std::vector<T>& list) {
        const std::optional<std::size_t> size = BeginList(list.size());
        if (!size) return;
        if (IsReading()) list.clear();
        for (std::size_t i = 0; i < *size; ++i) {
            if (!IsReading() && IsEmpty(list[i])) continue;
            if (!EnterItem(i)) continue;
            Map(IsReading() ? list.emplace_back() : list[i]);
            Leave();
        }
        EndList();
    }

    template <class T, class Less>
    void Map(std::map<std::string, T, Less>& map) {
        if (!BeginObject()) return;
        if (IsReading()) {
            map.clear();
            for (const std::string& key : Keys()) map[key];
        }
        for (auto& [key, value] : map) (*this)(key, value);
        EndObject();
    }

protected:
    ~Fields() = default;

    virtual void MapInteger(std::int64_t& value, std::int64_t min, std::int64_t max) = 0;

    // The Begin and Enter steps answer whether there is anything to map; only then does the
    // matching End or Leave follow.
    virtual bool BeginObject() = 0;
    virtual void EndObject() {}
    virtual std::optional<std::size_t> BeginList(std::size_t size) = 0;
    virtual void EndList() {}
    virtual bool EnterMember(std::string_view key) = 0;
    virtual bool EnterItem(std::size_t index) = 0;
    virtual void Leave() {}
    virtual std::vector<std::string> Keys() const { return {}; }

private:
    static std::string_view TakeKey(std::string_view& keys);

    template <class T>
    static bool IsEmpty(const T& value) {
        if constexpr (requires { value.operator->(); }) return !value;
        return false;
    }
};

namespace detail {
using Pass = std::function<void(Fields&)>;
Status Read(std::string_view text, const Pass& pass);
std::string Write(const Pass& pass);
}  // namespace detail

// Fills the value from the text. Fields whose member is missing or null keep what they hold, null
// list items are dropped and unknown members are ignored. Malformed text, a member of the wrong
// type or a number that does not fit is a failure that names the place; the value may then be
// partly filled.
template <class T>
Status ReadInto(std::string_view text, T& value) {
    return detail::Read(text, [&](Fields& fields) { fields.Map(value); });
}

// A new value filled from the text.
template <class T>
Result<T> Read(std::string_view text) {
    T value{};
    if (const Status status = ReadInto(text, value); !status) return Failure{status.error()};
    return value;
}

// Compact, members in the order of MapFields. Bytes that are not UTF-8 become U+FFFD, and numbers
// that JSON cannot hold (NaN, infinities) become null.
template <class T>
std::string Write(const T& value) {
    // One MapFields serves both directions, so it is not const; writing changes nothing.
    return detail::Write([&](Fields& fields) { fields.Map(const_cast<T&>(value)); });
}

}  // namespace platform::json

// Maps the named fields under keys of the same names.
#define JSON_FIELDS(fields, ...) (fields).Each(#__VA_ARGS__, __VA_ARGS__)
