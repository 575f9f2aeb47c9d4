#include "net/MustSendJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "net/NetworkDefines.h"
#include "platform/files/Files.h"
#include "runtime/core/Log.h"
#include "runtime/storage/Folders.h"

namespace lark {

// An open journal file. The syncing thread holds it too, so it stays open while it is synced.
struct MustSendJournal::File {
    int descriptor = -1;
    std::filesystem::path folder;
    bool isNew = false;  // Its name reaches the disk with a sync of the folder.

    ~File() {
        if (descriptor >= 0) close(descriptor);
    }
};

MustSendJournal::MustSendJournal() : syncer_([this] { Sync(); }) {}

MustSendJournal::~MustSendJournal() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    syncer_.join();
}

std::optional<MustSendJournal::Ticket> MustSendJournal::Append(std::string_view entry) {
    const std::filesystem::path folder = rt::Folders::Current().persistent;
    const std::filesystem::path path = folder / NetworkDefines::NET_MUST_SEND_JOURNAL_FILE;
    if (!file_) {
        auto file = std::make_shared<File>();
        file->folder = folder;
        file->isNew = !platform::FileExists(path);
        // A folder that cannot be made fails the open.
        if (file->isNew) std::ignore = platform::MakeFolders(folder);
        file->descriptor = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (file->descriptor < 0) {
            rt::LogError("Cannot write {0}: {1}", path.filename().string(), std::strerror(errno));
            return std::nullopt;
        }
        file_ = std::move(file);
    }

    std::string line(entry);
    line.push_back('\n');
    if (write(file_->descriptor, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        rt::LogError("Cannot write {0}: {1}", path.filename().string(), std::strerror(errno));
        file_.reset();  // It may end in half an entry now: the queue files replace it.
        return std::nullopt;
    }
    Ticket ticket;
    {
        const std::lock_guard lock(mutex_);
        ticket = ++written_;
        toSync_ = file_;
    }
    wake_.notify_one();
    return ticket;
}

bool MustSendJournal::IsSynced(Ticket ticket) const {
    const std::lock_guard lock(mutex_);
    return ticket <= synced_;
}

std::optional<std::string> MustSendJournal::TakeFailure() {
    const std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

void MustSendJournal::Folded() {
    file_.reset();
    const std::lock_guard lock(mutex_);
    synced_ = written_;
    toSync_.reset();
}

void MustSendJournal::Sync() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || toSync_; });
        if (stopping_) return;
        const std::shared_ptr<File> file = std::exchange(toSync_, nullptr);
        const Ticket upTo = written_;
        lock.unlock();

        std::optional<std::string> failure;
        if (fsync(file->descriptor) != 0) {
            failure = std::string("cannot sync the must-send journal: ") + std::strerror(errno);
        } else if (file->isNew) {
            if (const platform::Status synced = platform::SyncFolder(file->folder); !synced) {
                failure = synced.error();
            } else {
                file->isNew = false;
            }
        }

        lock.lock();
        if (failure) {
            failure_ = std::move(failure);
        } else {
            synced_ = std::max(synced_, upTo);
        }
    }
}

}  // namespace lark
