#include "net/MustSendFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "framework/diagnostics/Filelogger.h"
#include "net/MustSendQueueData.h"
#include "net/NetworkDefines.h"
#include "platform/files/Files.h"
#include "runtime/core/Log.h"
#include "runtime/storage/Folders.h"

namespace lark {
namespace {

constexpr const char* kRequestFile = NetworkDefines::NET_MUST_SEND_MESSAGES_FILE;
constexpr const char* kTypeFile = NetworkDefines::NET_MUST_SEND_MESSAGES_TYPE_LIST_FILE;
constexpr const char* kJournalFile = NetworkDefines::NET_MUST_SEND_JOURNAL_FILE;
constexpr const char* kCounterFile = NetworkDefines::NET_MUST_SEND_COUNTER_FILE;
constexpr const char* kCounterCopyFile = MustSendFiles::kCounterCopyFile;

std::string Staged(const std::string& name) {
    return name + ".new";
}

std::filesystem::path Folder() {
    return rt::Folders::Current().persistent;
}

std::filesystem::path PathOf(const std::string& name) {
    return Folder() / name;
}

bool Exists(const std::string& name) {
    return platform::FileExists(PathOf(name));
}

// A rename or a new file lasts through a power cut only once its folder is synced.
bool SyncFolder() {
    const platform::Status synced = platform::SyncFolder(Folder());
    if (!synced) rt::LogError("{0}", synced.error());
    return static_cast<bool>(synced);
}

bool Commit(const std::string& name) {
    const platform::Status replaced = platform::ReplaceFile(PathOf(Staged(name)), PathOf(name));
    if (!replaced) rt::LogError("Cannot replace {0}: {1}", name, replaced.error());
    return static_cast<bool>(replaced);
}

// Whole lines only: the last one may have been cut short by a power cut, and its request was
// never sent, for a request goes out only once its entry is on disk.
std::vector<std::string> LinesOf(std::string_view text, std::string& cutShort) {
    std::vector<std::string> lines;
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
        if (end > 0) lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    if (!text.empty()) rt::LogWarning("The must-send journal ends in an entry cut short");
    cutShort = text;
    return lines;
}

void SetAside(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (!Exists(name)) continue;
        if (const auto aside = platform::SetFileAside(PathOf(name)); aside) {
            rt::LogError("{0} cannot be used and is kept as {1}", name, aside->filename().string());
        } else {
            rt::LogError("{0}", aside.error());
        }
    }
}

// The text of a file; empty, with a line and `unreadable` set, when it is there but cannot be read
// now.
std::string ReadNow(const char* name, bool& unreadable) {
    auto text = Filelogger::ReadFileFromDocument(name);
    if (text) return std::move(*text);
    rt::LogError(
        "{0} cannot be used now: {1}; it is kept as it is, and the must-send files are not "
        "saved in this run",
        name, text.error());
    unreadable = true;
    return {};
}

// The highest number given out, as one of the counter's files says; 0 when it says nothing that can
// be used. A number above the loader's bound is damage too: the next one could not be stored.
int ReadCounter(const char* name, bool& unreadable, bool& damaged, bool& missing) {
    const std::string counter = ReadNow(name, unreadable);
    if (counter.empty()) {
        missing = !unreadable;
        return 0;
    }
    int number = 0;
    const char* end = counter.data() + counter.size();
    const auto [stop, error] = std::from_chars(counter.data(), end, number);
    if (error != std::errc{} || stop != end || number < 0 ||
        number > MustSendQueueData::kMaxNumber) {
        rt::LogError("Cannot read {0}: \"{1}\" is no request number", name, counter.substr(0, 20));
        damaged = true;
        return 0;
    }
    return number;
}

}  // namespace

MustSendFiles MustSendFiles::Load() {
    MustSendFiles files;
    const bool saveWasCutShort = Exists(Staged(kTypeFile)) && !Exists(Staged(kRequestFile));
    if (saveWasCutShort) Commit(kTypeFile);
    files.requestText = ReadNow(kRequestFile, files.queueUnreadable);
    files.typeText = ReadNow(kTypeFile, files.queueUnreadable);
    files.journal = LinesOf(ReadNow(kJournalFile, files.journalUnreadable), files.cutShort);
    if (files.journalUnreadable) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(PathOf(kJournalFile), error);
        files.journalSize = error ? std::uintmax_t(-1) : size;
    }
    bool unreadable = false, copyUnreadable = false, copyMissing = false;
    const int counter =
        ReadCounter(kCounterFile, unreadable, files.counterDamaged, files.counterMissing);
    const int copy =
        ReadCounter(kCounterCopyFile, copyUnreadable, files.counterCopyDamaged, copyMissing);
    files.counterUnreadable = unreadable || copyUnreadable;
    files.counter = std::max(counter, copy);
    files.countersAgree = counter == copy;
    return files;
}

bool MustSendFiles::Save() const {
    // The counter first: it must never fall behind a number that the queue files hold.
    if (!Filelogger::SaveFileToDocument(std::to_string(counter), kCounterFile) ||
        !Filelogger::SaveFileToDocument(std::to_string(counter), kCounterCopyFile)) {
        return false;
    }
    // The save counts from the first rename on; if the second is missed, Load makes up for it.
    if (!Filelogger::SaveFileToDocument(requestText, Staged(kRequestFile)) ||
        !Filelogger::SaveFileToDocument(typeText, Staged(kTypeFile)) || !Commit(kRequestFile)) {
        return false;
    }
    Commit(kTypeFile);
    if (!Exists(kJournalFile)) return true;
    // What the journal said is in the queue files now. Replaying it again would do no harm.
    std::error_code error;
    std::filesystem::remove(PathOf(kJournalFile), error);
    if (error) rt::LogError("Cannot remove {0}: {1}", kJournalFile, error.message());
    return !error && SyncFolder();
}

void MustSendFiles::SetAsideQueue() {
    SetAside({kRequestFile, kTypeFile});
}

void MustSendFiles::SetAsideCounter() {
    SetAside({kCounterFile});
}

void MustSendFiles::SetAsideCounterCopy() {
    SetAside({kCounterCopyFile});
}

bool MustSendFiles::SetAsideEntries(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& entry : entries) text += entry + "\n";
    const auto aside = platform::WriteAside(PathOf(kJournalFile), text);
    if (!aside) {
        rt::LogError("Cannot keep {0} entries of {1} that cannot be used: {2}", entries.size(),
                     kJournalFile, aside.error());
        return false;
    }
    rt::LogError("{0} {1} of {2} cannot be used and {3} kept as {4}", entries.size(),
                 entries.size() == 1 ? "entry" : "entries", kJournalFile,
                 entries.size() == 1 ? "is" : "are", aside->filename().string());
    return true;
}

}  // namespace lark
