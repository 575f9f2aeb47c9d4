#pragma once

#include <string>
#include <string_view>

#include "runtime/core/Log.h"

namespace lark {

// Writes "<tag>: <message>". The switch silences this logger's normal lines only: errors always go
// out, because the crash log lives on them.
class TLog {
public:
    explicit TLog(std::string sTag = {}, bool logEnable = true);

    template <class... Args>
    void Log(std::string_view format, const Args&... args) const {
        if (isLogEnabled_) Write(rt::LogType::Log, rt::Format(format, args...));
    }

    template <class... Args>
    void LogError(std::string_view format, const Args&... args) const {
        Write(rt::LogType::Error, rt::Format(format, args...));
    }

private:
    void Write(rt::LogType type, const std::string& message) const;

    std::string tag_;
    bool isLogEnabled_;
};

}  // namespace lark
