#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

// The function names of the current call stack, innermost (the caller of this function) first.
std::vector<std::string> CallStack();

// A broken invariant. Remembers where it was thrown, for the crash log.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);

    // One function per line.
    const std::string& stackTrace() const { return stackTrace_; }

private:
    std::string stackTrace_;
};

}  // namespace rt
