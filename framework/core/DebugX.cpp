/*
 * Logs the call stack, passing each function's name as an argument rather than as the format text
 * itself.
 */
#include "framework/core/DebugX.h"

#include "runtime/core/Error.h"
#include "runtime/core/Log.h"

namespace lark::DebugX {

void LogStackTrace() {
    constexpr const char* kRule = "------------------------------------";
    rt::Log(kRule);
    for (const std::string& function : rt::CallStack()) rt::Log("{0}\n", function);
    rt::Log(kRule);
}

}  // namespace lark::DebugX
