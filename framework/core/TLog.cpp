/*
 * Puts a tag, or a default one when it is empty, before messages bound for rt::WriteLog.
 */
#include "framework/core/TLog.h"

#include <utility>

namespace lark {

TLog::TLog(std::string sTag, bool logEnable)
    : tag_(sTag.empty() ? "VornFramework.TLog" : std::move(sTag)), isLogEnabled_(logEnable) {}

void TLog::Write(rt::LogType type, const std::string& message) const {
    rt::WriteLog(type, tag_ + ": " + message);
}

}  // namespace lark
