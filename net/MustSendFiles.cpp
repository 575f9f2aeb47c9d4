#include "net/MustSendFiles.h"

#include "net/NetworkDefines.h"
#include "platform/files/Files.h"
#include "runtime/core/Log.h"
#include "runtime/storage/Folders.h"

namespace lark {
namespace {

namespace fs = std::filesystem;

fs::path RequestFile() {
    return rt::Folders::Current().persistent / NetworkDefines::NET_MUST_SEND_MESSAGES_FILE;
}

fs::path TypeFile() {
    return rt::Folders::Current().persistent /
           NetworkDefines::NET_MUST_SEND_MESSAGES_TYPE_LIST_FILE;
}

fs::path Staged(fs::path file) {
    return file += ".new";
}

template <class T>
bool Check(const platform::Result<T>& result) {
    if (!result) rt::LogError("Must-send queue: {0}", result.error());
    return static_cast<bool>(result);
}

platform::Status Commit(const fs::path& file) {
    std::error_code error;
    fs::rename(Staged(file), file, error);
    if (error) return platform::Failure{"cannot replace " + file.string() + ": " + error.message()};
    return platform::kOk;
}

void SetFileAside(const fs::path& file) {
    if (platform::FileExists(file)) Check(platform::SetFileAside(file));
}

std::string Read(const fs::path& file) {
    if (!platform::FileExists(file)) return {};
    const platform::Result<std::string> text = platform::ReadFile(file);
    if (Check(text)) return *text;
    SetFileAside(file);
    return {};
}

}  // namespace

MustSendFiles MustSendFiles::Load() {
    const bool saveWasCutShort =
        platform::FileExists(Staged(TypeFile())) && !platform::FileExists(Staged(RequestFile()));
    if (saveWasCutShort) Check(Commit(TypeFile()));
    return {Read(RequestFile()), Read(TypeFile())};
}

void MustSendFiles::Save() const {
    // The save counts from the first rename on; if the second is missed, Load makes up for it.
    if (Check(platform::WriteFileWhole(Staged(RequestFile()), requestText)) &&
        Check(platform::WriteFileWhole(Staged(TypeFile()), typeText)) &&
        Check(Commit(RequestFile()))) {
        Check(Commit(TypeFile()));
    }
}

void MustSendFiles::SetAside() {
    SetFileAside(RequestFile());
    SetFileAside(TypeFile());
}

}  // namespace lark
