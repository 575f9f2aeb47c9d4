#include "runtime/core/Error.h"

#include <dlfcn.h>
#include <execinfo.h>

#include <algorithm>
#include <array>

#include "runtime/core/Demangle.h"

namespace rt {

[[gnu::noinline]] std::vector<std::string> CallStack() {
    std::array<void*, 48> frames{};
    const auto end = frames.begin() + backtrace(frames.data(), frames.size());

    std::vector<std::string> names;
    for (auto frame = std::find(frames.begin(), end, __builtin_return_address(0)); frame != end;
         ++frame) {
        Dl_info info{};
        const bool named = dladdr(*frame, &info) != 0 && info.dli_sname;
        names.push_back(named ? Demangle(info.dli_sname) : "(unnamed)");
    }
    return names;
}

std::string StackTrace() {
    std::string text;
    for (const std::string& name : CallStack()) text += name + '\n';
    return text;
}

Error::Error(const std::string& message) : std::runtime_error(message), stackTrace_(StackTrace()) {}

}  // namespace rt
