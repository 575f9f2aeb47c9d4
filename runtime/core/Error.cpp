/*
 * Notes call stacks as bare return addresses and turns them into text on request. Capture takes
 * the addresses, Names looks each one up, and Joined puts one on a line.
 */
#include "runtime/core/Error.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>

#include "runtime/core/Demangle.h"

namespace rt {
namespace {

// The return addresses of the stack from the function that `from` returns into, outwards.
std::vector<void*> Capture(void* from) {
    // A deeper stack loses its outermost callers.
    std::array<void*, 48> frames{};
    const auto end = frames.begin() + backtrace(frames.data(), frames.size());
    // Drops the frames of the capturing functions themselves. If the address is not found, the
    // list is empty.
    return std::vector<void*>(std::find(frames.begin(), end, from), end);
}

std::vector<std::string> Names(const std::vector<void*>& frames) {
    std::vector<std::string> names;
    for (void* frame : frames) {
        Dl_info info{};
        // An address can lie in a known module and still have no symbol name.
        const bool named = dladdr(frame, &info) != 0 && info.dli_sname;
        names.push_back(named ? Demangle(info.dli_sname) : "(unnamed)");
    }
    return names;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text.append(name).push_back('\n');
    return text;
}

}  // namespace

[[gnu::noinline]] std::vector<std::string> CallStack() {
    return Names(Capture(__builtin_return_address(0)));
}

std::string StackTrace() {
    return Joined(CallStack());
}

// Inlined, it would take the return address of its caller and leave out the very function that
// threw.
[[gnu::noinline]] Error::Error(const std::string& message)
    : std::runtime_error(message), frames_(Capture(__builtin_return_address(0))) {}

std::string Error::stackTrace() const {
    return Joined(Names(frames_));
}

}  // namespace rt
