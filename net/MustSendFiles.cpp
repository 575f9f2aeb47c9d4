#include "net/MustSendFiles.h"

#include "framework/diagnostics/Filelogger.h"
#include "net/NetworkDefines.h"
#include "platform/files/Files.h"
#include "runtime/core/Log.h"
#include "runtime/storage/Folders.h"

namespace lark {
namespace {

constexpr const char* kRequestFile = NetworkDefines::NET_MUST_SEND_MESSAGES_FILE;
constexpr const char* kTypeFile = NetworkDefines::NET_MUST_SEND_MESSAGES_TYPE_LIST_FILE;

std::string Staged(const std::string& name) {
    return name + ".new";
}

std::filesystem::path PathOf(const std::string& name) {
    return rt::Folders::Current().persistent / name;
}

bool Exists(const std::string& name) {
    return platform::FileExists(PathOf(name));
}

bool Commit(const std::string& name) {
    std::error_code error;
    std::filesystem::rename(PathOf(Staged(name)), PathOf(name), error);
    if (error) rt::LogError("Cannot replace {0}: {1}", name, error.message());
    return !error;
}

}  // namespace

MustSendFiles MustSendFiles::Load() {
    const bool saveWasCutShort = Exists(Staged(kTypeFile)) && !Exists(Staged(kRequestFile));
    if (saveWasCutShort) Commit(kTypeFile);
    return {Filelogger::LoadFileFromDocument(kRequestFile),
            Filelogger::LoadFileFromDocument(kTypeFile)};
}

void MustSendFiles::Save() const {
    // The save counts from the first rename on; if the second is missed, Load makes up for it.
    if (Filelogger::SaveFileToDocument(requestText, Staged(kRequestFile)) &&
        Filelogger::SaveFileToDocument(typeText, Staged(kTypeFile)) && Commit(kRequestFile)) {
        Commit(kTypeFile);
    }
}

bool MustSendFiles::SetAside() {
    bool found = false;
    for (const char* name : {kRequestFile, kTypeFile}) {
        if (!Exists(name)) continue;
        found = true;
        if (const auto aside = platform::SetFileAside(PathOf(name)); !aside) {
            rt::LogError("{0}", aside.error());
        }
    }
    return found;
}

}  // namespace lark
