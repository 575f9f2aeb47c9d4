/*
 * Turns errors into crash log entries. Log lines come in through OnLog and an uncaught exception
 * through the terminate handler; both end in CaptureLog, which adds the device description and
 * passes the text to Filelogger. Awake and OnDestroy tie the log listener and the terminate
 * handler to the object's life.
 */
#include "framework/diagnostics/CrashManager.h"

#include <cstdlib>
#include <utility>

#include "framework/core/DeviceId.h"
#include "framework/diagnostics/Filelogger.h"
#include "framework/popup/ErrorPopup.h"
#include "framework/popup/PopupLibrary.h"
#include "framework/popup/PopupManager.h"
#include "platform/device/Device.h"
#include "platform/md5/Md5.h"
#include "runtime/core/Error.h"
#include "runtime/core/Scenes.h"
#include "runtime/render/Screen.h"

namespace lark {
namespace {

std::terminate_handler previousTerminateHandler = nullptr;

[[noreturn]] void RecordAndTerminate() {
    // The exception is null when terminate was called without one; nothing is recorded then.
    CrashManager::onUncaughtExceptionHandler(std::current_exception());
    if (previousTerminateHandler) previousTerminateHandler();
    std::abort();
}

// The record may leave the device: it names the device by a hash of its id, and not by the name
// its owner gave it.
std::string DeviceBlock() {
    platform::Md5 hash;
    hash.Update(DeviceId());
    const platform::DeviceDescription about = platform::Device::Current().Describe();
    const rt::Screen& screen = rt::Screen::Current();
    // Places {1} and {16} get empty text: the layout keeps them without a value.
    return rt::Format(
        "{0} {1} {2} {3}\n{4}, {5}, {6}, {7}x {8}\n{9}x{10} {11}dpi FullScreen {12}, {13}, {14} "
        "vmem: {15} Fill: {16} Max Texture: {17}\n\n Scene {18}, Larkspire Version {19}\n\n",
        about.model, "", about.type, hash.Finish(), about.operatingSystem, about.language,
        about.memoryMegabytes, about.processorCount, about.processorType, screen.width(),
        screen.height(), about.dotsPerInch, about.fullScreen, about.graphicsName,
        about.graphicsVendor, about.graphicsMemoryMegabytes, "", about.maxTextureSize,
        rt::Scenes::Current().activeName(), LARKSPIRE_VERSION);
}

}  // namespace

void CrashManager::Awake() {
    // Only with no recorder yet: installing twice would store RecordAndTerminate as its own
    // previous handler, and it would call itself without end.
    if (!recorder_) previousTerminateHandler = std::set_terminate(RecordAndTerminate);
    recorder_ = this;
    rt::LogStream().Add({this, &CrashManager::OnLog});
}

void CrashManager::OnDestroy() {
    rt::LogStream().Remove({this, &CrashManager::OnLog});
    Filelogger::WriteRepeatCounts();
    // Another instance has taken over since, and still needs the handler.
    if (recorder_ != this) return;
    recorder_ = nullptr;
    std::set_terminate(previousTerminateHandler);
}

void CrashManager::OnLog(const rt::LogEntry& entry) {
    CaptureLog(entry.message, entry.stackTrace, entry.type);
}

void CrashManager::CaptureLog(std::string_view message, std::string_view stackTrace,
                              rt::LogType type) {
    if (type != rt::LogType::Error && type != rt::LogType::Exception) return;
    // One entry for Filelogger, which compares whole texts: the same error after a scene change is
    // a new entry, not a repeat.
    Filelogger::ErrorLog(rt::Format("{0}\n{1}\n{2}\n", message, stackTrace, DeviceBlock()));
}

void CrashManager::onUncaughtExceptionHandler(const std::exception_ptr& exception) {
    if (!exception) return;
    try {
        // Rethrowing is the way to learn the type behind an exception_ptr.
        std::rethrow_exception(exception);
    } catch (const std::exception& thrown) {
        const auto* error = dynamic_cast<const rt::Error*>(&thrown);
        // An exception that is no rt::Error has no stack trace, so its what() takes that place.
        CaptureLog(rt::TypeName(typeid(thrown)), error ? error->stackTrace() : thrown.what(),
                   rt::LogType::Exception);
    } catch (...) {
        CaptureLog("Unknown exception", "", rt::LogType::Exception);
    }
}

rt::Routine CrashManager::SendDebugMessageToServer(std::string debugText) {
    // Goes past CaptureLog, so no device block is added.
    Filelogger::ErrorLog(debugText);
    co_await rt::WaitFrame();
}

void CrashManager::ErrorPostPorcess(std::string sMessage) {
    PopupManager& popups = *PopupManager::Instance();
    popups.ClearStackWithoutAnimation();
    if (auto* popup = popups.ShowPopup<ErrorPopup>(&PopupLibrary::ErrorPopup, true)) {
        popup->SetErrorMessage(std::move(sMessage));
    }
}

}  // namespace lark
