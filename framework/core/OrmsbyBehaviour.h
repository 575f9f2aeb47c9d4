#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/TLog.h"
#include "runtime/core/Behaviour.h"

namespace lark {

// A behaviour that logs under its class name. It is silent until it wakes or InitLog is called.
class OrmsbyBehaviour : public rt::Behaviour {
public:
    void InitLog(std::string sTag, bool logEnable) { log_.emplace(std::move(sTag), logEnable); }

    template <class... Args>
    void Log(std::string_view format, const Args&... args) const {
        if (log_) log_->Log(format, args...);
    }

    template <class... Args>
    void LogError(std::string_view format, const Args&... args) const {
        if (log_) log_->LogError(format, args...);
    }

protected:
    void Awake() override { InitLog(rt::TypeName(typeid(*this)), true); }

private:
    std::optional<TLog> log_;
};

}  // namespace lark
