#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "runtime/core/Event.h"
#include "runtime/core/Format.h"

namespace rt {

enum class LogType { Log, Warning, Error, Exception };

struct LogEntry {
    LogType type;
    std::string message;     // For an exception: its type's name, ": " and its text.
    std::string stackTrace;  // Exceptions only: where it was thrown, or else caught.
    const std::exception* exception = nullptr;  // Valid only while the entry is being delivered.
};

// Every line of the process, with or without a runtime. Nothing is printed unless someone listens.
// A line written by a listener while it is being told is dropped.
Event<const LogEntry&>& LogStream();

void WriteLog(LogType type, std::string message);
void LogException(const std::exception& exception);

template <class... Args>
void Log(std::string_view format, const Args&... args) {
    WriteLog(LogType::Log, Format(format, args...));
}
template <class... Args>
void LogWarning(std::string_view format, const Args&... args) {
    WriteLog(LogType::Warning, Format(format, args...));
}
template <class... Args>
void LogError(std::string_view format, const Args&... args) {
    WriteLog(LogType::Error, Format(format, args...));
}

// Runs the action and reports what it throws as an unhandled exception. The frame loop calls all
// game code this way, so one failing callback does not take the frame down.
template <class Action>
void Guarded(Action&& action) {
    try {
        action();
    } catch (const std::exception& exception) {
        LogException(exception);
    }
}

}  // namespace rt
