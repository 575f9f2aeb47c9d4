#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "runtime/core/Behaviour.h"
#include "runtime/core/Log.h"

namespace lark {

// While it lives, writes every error and exception to the crash log with a description of the
// device: those of the log stream, and the one that ends the process.
class CrashManager final : public rt::Behaviour {
public:
    static void CaptureLog(std::string_view message, std::string_view stackTrace, rt::LogType type);
    static void onUncaughtExceptionHandler(const std::exception_ptr& exception);

    // Only writes the text to the crash log.
    static rt::Routine SendDebugMessageToServer(std::string debugText);
    // Drops the waiting popups and queues the error popup.
    static void ErrorPostPorcess(std::string sMessage);

private:
    void Awake() override;
    void OnDestroy() override;
    void OnLog(const rt::LogEntry& entry);

    // The one that looks after the handler for the end of the process.
    static inline rt::Ref<CrashManager> recorder_;
};

}  // namespace lark
