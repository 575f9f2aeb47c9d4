#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

// The function names of the current call stack, innermost (the caller of this function) first.
std::vector<std::string> CallStack();
// The same as a text, one function per line.
std::string StackTrace();

// A broken invariant. Remembers where it was thrown, for the crash log.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message);

    const std::string& stackTrace() const { return stackTrace_; }

private:
    std::string stackTrace_;
};

}  // namespace rt
