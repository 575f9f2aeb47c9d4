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

    // Where it was thrown, one function per line. Only the addresses are noted at the throw; they
    // are named here, which costs far more, so only reports that show the trace ask for it.
    std::string stackTrace() const;

private:
    std::vector<void*> frames_;
};

}  // namespace rt
