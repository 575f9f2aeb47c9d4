#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace platform {

// Why something could not be done, in words fit for an error line.
struct Failure {
    std::string message;
};

// A value, or the reason there is none. Reading the value of a failure throws.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.message)) {}

    explicit operator bool() const { return value_.has_value(); }
    const std::string& error() const { return error_; }

    T& operator*() { return value_.value(); }
    const T& operator*() const { return value_.value(); }
    T* operator->() { return &value_.value(); }
    const T* operator->() const { return &value_.value(); }

private:
    std::optional<T> value_;
    std::string error_;
};

// The result of something that yields no value.
using Status = Result<std::monostate>;
inline constexpr std::monostate kOk;

}  // namespace platform
