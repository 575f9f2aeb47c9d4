/*
 * Keeps typed values in a map, read from a JSON file at construction and written back whole by
 * Save. The setters only touch the map and set changed_; Save writes nothing while that is false.
 * A file that could not be read sets isUnreadable_, which blocks writing for the object's life, so
 * the values still on disk are not replaced by those of an empty start.
 */
#include "runtime/storage/Preferences.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/files/Files.h"
#include "runtime/core/Log.h"

namespace rt {
namespace {

using Json = nlohmann::json;

// Compared as double, which holds the limits of int and float exactly. 3000000000 does not fit int
// and 1e300 does not fit float; get<T> would convert them without an error.
template <class T>
bool Fits(const Json& number) {
    const auto value = number.get<double>();
    return value >= std::numeric_limits<T>::lowest() && value <= std::numeric_limits<T>::max();
}

}  // namespace

Preferences::Preferences(const std::filesystem::path& folder) {
    if (folder.empty()) return;
    file_ = folder / "preferences.json";
    if (platform::FileExists(file_)) Load();
}

// get_if gives null for another type, so an int read through GetFloat yields the fallback, not a
// converted number.
template <class T>
T Preferences::Get(std::string_view key, T fallback) const {
    const auto found = values_.find(key);
    const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
    return value ? *value : fallback;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    return Get(key, fallback);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    return Get(key, fallback);
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
    return Get(key, std::move(fallback));
}

void Preferences::SetInt(std::string key, int value) {
    Set(std::move(key), value);
}
void Preferences::SetFloat(std::string key, float value) {
    Set(std::move(key), value);
}

void Preferences::SetString(std::string key, std::string value) {
    Set(std::move(key), std::move(value));
}

void Preferences::Set(std::string key, Value value) {
    values_.insert_or_assign(std::move(key), std::move(value));
    changed_ = true;
}

// Deleting a missing key leaves changed_ as it was, so it causes no write.
void Preferences::Delete(const std::string& key) {
    changed_ |= values_.erase(key) > 0;
}

void Preferences::DeleteAll() {
    values_.clear();
    changed_ = true;
}

bool Preferences::Save() {
    if (!changed_ || file_.empty()) return true;
    if (isUnreadable_) return false;  // Said at the load.
    Json json = Json::object();
    for (const auto& [key, value] : values_) {
        json[key] = std::visit([](const auto& held) { return Json(held); }, value);
    }
    // The replace handler substitutes invalid UTF-8 in a string, where the default one would
    // throw.
    const auto written =
        platform::WriteFileWhole(file_, json.dump(2, ' ', false, Json::error_handler_t::replace));
    if (!written) LogError("The preferences were not saved: {0}", written.error());
    // After a failed write changed_ stays true, so the next Save tries again.
    changed_ = !written;
    return !changed_;
}

void Preferences::Load() {
    const auto text = platform::ReadFile(file_);
    if (!text) {
        isUnreadable_ = true;
        LogError(
            "The preferences cannot be used now: {0}; starting without them, and they are "
            "not saved over in this run",
            text.error());
        return;
    }
    const Json json = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, text that does not parse gives a discarded value, which is not an
    // object either.
    if (!json.is_object()) {
        const auto aside = platform::SetFileAside(file_);
        LogError("The preferences in {0} are damaged; starting without them ({1})", file_.string(),
                 aside ? "kept as " + aside->string() : aside.error());
        return;
    }
    for (const auto& [key, value] : json.items()) {
        // The JSON form picks the type: 2 loads as int and 2.0 as float, matching how Save writes
        // them.
        if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else if (value.is_number_integer() && Fits<int>(value)) {
            values_[key] = value.get<int>();
        } else if (value.is_number_float() && Fits<float>(value)) {
            values_[key] = value.get<float>();
        } else {
            LogError("The preference '{0}' has no usable value and is ignored", key);
        }
    }
}

}  // namespace rt
