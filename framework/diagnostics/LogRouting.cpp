/*
 * Sends each entry of the log stream to the debug log, the console or both. One listener decides
 * entry by entry, from whether a runtime exists at that moment and from the entry's type. It
 * remembers the last runtime it saw, so InitFileLog runs before the first line of a new one.
 */
#include "framework/diagnostics/LogRouting.h"

#include <memory>
#include <utility>

#include "framework/diagnostics/Filelogger.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"

namespace lark {
namespace {

const char* PrefixOf(rt::LogType type) {
    switch (type) {
        case rt::LogType::Log:
            return "";
        case rt::LogType::Warning:
            return "warning: ";
        default:
            return "error: ";
    }
}

}  // namespace

rt::Delegate<const rt::LogEntry&> RouteLogLines(std::FILE* console) {
    // The debug log is dated by the first line of each runtime.
    auto dated = std::make_shared<const rt::Runtime*>(nullptr);
    const auto route = [console, dated](const rt::LogEntry& entry) {
        const bool inFile = rt::Runtime::Exists();
        if (inFile) {
            if (std::exchange(*dated, &rt::Runtime::Current()) != &rt::Runtime::Current())
                Filelogger::InitFileLog();
            Filelogger::FileLog(rt::Format("{0}{1}", PrefixOf(entry.type), entry.message),
                                Filelogger::DebugLogFileName);
        }
        if (inFile && entry.type == rt::LogType::Log) return;
        std::fprintf(console, "%s%s\n", PrefixOf(entry.type), entry.message.c_str());
        if (!entry.stackTrace.empty()) std::fprintf(console, "%s\n", entry.stackTrace.c_str());
    };
    const rt::Delegate<const rt::LogEntry&> listener{nullptr, route};
    rt::LogStream().Add(listener);
    return listener;
}

}  // namespace lark
