#include "runtime/core/Log.h"

#include "runtime/core/Error.h"

namespace rt {
namespace {

bool delivering = false;

void Deliver(const LogEntry& entry) {
    if (delivering) return;
    delivering = true;
    // A failing listener has nowhere to be reported, and writing a line must never throw.
    Guarded([&] { LogStream().Invoke(entry); });
    delivering = false;
}

}  // namespace

Event<const LogEntry&>& LogStream() {
    static Event<const LogEntry&> stream;
    return stream;
}

void WriteLog(LogType type, std::string message) {
    // A trace costs as much as thousands of lines; only an exception that ended a callback (or the
    // process) is worth one.
    Deliver({type, std::move(message), std::string()});
}

void LogException(const std::exception& exception) {
    const auto* error = dynamic_cast<const Error*>(&exception);
    Deliver({LogType::Exception, TypeName(typeid(exception)) + ": " + exception.what(),
             error ? error->stackTrace() : StackTrace(), &exception});
}

}  // namespace rt
