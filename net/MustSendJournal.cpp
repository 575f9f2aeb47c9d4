/*
 * Entries are written to the file on the caller's thread and flushed to the disk on a second one.
 * Append gives each entry a ticket from written_ and leaves the open file in toSync_; Sync picks
 * it up, flushes it without the lock and raises synced_ to the last ticket it saw beforehand,
 * which IsSynced compares against. A failed flush sets failed_, which freezes synced_ until
 * Folded.
 */
#include "net/MustSendJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "net/NetworkDefines.h"
#include "platform/files/Files.h"
#include "runtime/storage/Folders.h"

namespace lark {
namespace {

std::string Strerror() {
    return std::strerror(errno);
}

}  // namespace

// An open journal file. The syncing thread holds it too, so it stays open while it is synced.
struct MustSendJournal::File {
    int descriptor = -1;
    std::filesystem::path folder;
    bool isNew = false;  // Its name reaches the disk with a sync of the folder.
    off_t size = 0;      // Of its whole entries. The main thread's.
    bool torn = false;   // It ends in a part of an entry: the next one starts on a new line.

    ~File() {
        if (descriptor >= 0) close(descriptor);
    }
};

MustSendJournal::MustSendJournal() : syncer_([this] { Sync(); }) {}

// Sync looks at stopping_ ahead of toSync_, so a flush that is running is finished, but one that
// still waits is not begun.
MustSendJournal::~MustSendJournal() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    syncer_.join();
}

platform::Result<MustSendJournal::Ticket> MustSendJournal::Append(std::string_view entry) {
    const std::filesystem::path folder = rt::Folders::Current().persistent;
    const std::filesystem::path path = folder / NetworkDefines::NET_MUST_SEND_JOURNAL_FILE;
    const auto failed = [&](const std::string& why) {
        return platform::Failure{"Cannot write " + path.filename().string() + ": " + why};
    };
    if (!file_) {
        auto file = std::make_shared<File>();
        file->folder = folder;
        // Asked before the open below, which creates the file and would make every file look old.
        file->isNew = !platform::FileExists(path);
        // A folder that cannot be made fails the open.
        if (file->isNew) std::ignore = platform::MakeFolders(folder);
        // With O_APPEND a write lands at the current end, also after ftruncate has moved it back;
        // reading is needed for the last byte.
        file->descriptor = open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (file->descriptor < 0) return failed(Strerror());
        struct stat status {};
        if (fstat(file->descriptor, &status) != 0) return failed(Strerror());
        file->size = status.st_size;
        // An empty file keeps the newline and counts as whole. A last byte that cannot be read
        // counts as torn, which costs no more than a line break too many.
        char last = '\n';
        if (file->size > 0 && pread(file->descriptor, &last, 1, file->size - 1) != 1) last = 0;
        file->torn = last != '\n';
        file_ = std::move(file);
    }

    std::string line;
    line.reserve(entry.size() + 2);
    // After a torn end, the entry "abc" is written as "\nabc\n", so the broken part stays a line
    // of its own; hence the two spare bytes reserved.
    if (file_->torn) line.push_back('\n');
    line.append(entry);
    line.push_back('\n');
    if (const platform::Status written = platform::WriteAll(file_->descriptor, line, path);
        !written) {
        std::string why = written.error().substr(written.error().rfind(": ") + 2);
        // Cuts back to the end of the last good write. Close then drops the file, so the next
        // Append opens it anew and measures size and torn again.
        if (ftruncate(file_->descriptor, file_->size) != 0) {
            why += "; the part written stays, and the next entry starts a new line: " + Strerror();
        }
        Close();
        return failed(why);
    }
    file_->size += static_cast<off_t>(line.size());
    file_->torn = false;
    Ticket ticket;
    {
        const std::lock_guard lock(mutex_);
        // The bytes are in the file before the ticket exists, so whoever reads written_ under the
        // lock may flush for every ticket up to it. One flush can serve several: after tickets 5,
        // 6 and 7 it confirms 7.
        ticket = ++written_;
        toSync_ = file_;
    }
    wake_.notify_one();
    return ticket;
}

// Needs an open file_, for it reads isNew from it.
void MustSendJournal::Close() {
    // What waits for a sync is synced here, so that the file is closed before anything else
    // opens it again.
    std::shared_ptr<File> waiting;
    Ticket upTo;
    bool isNew;
    {
        std::unique_lock lock(mutex_);
        // Once the syncing thread is done with this file, isNew is settled. Taking the file out of
        // toSync_ then keeps that thread from picking it up again.
        fileSynced_.wait(lock, [this] { return syncing_ != file_.get(); });
        if (toSync_ == file_) waiting = std::exchange(toSync_, nullptr);
        upTo = written_;
        isNew = file_->isNew;
    }
    if (waiting) {
        std::optional<std::string> failure;
        if (platform::Flush(waiting->descriptor) != 0) {
            failure = "cannot sync the must-send journal: " + Strerror();
        } else if (const platform::Status synced =
                       isNew ? platform::SyncFolder(waiting->folder) : platform::kOk;
                   !synced) {
            failure = synced.error();
        }
        const std::lock_guard lock(mutex_);
        if (failure) {
            failure_ = std::move(failure);
            failed_ = true;
        } else {
            waiting->isNew = false;
            if (!failed_) synced_ = std::max(synced_, upTo);
        }
    }
    file_.reset();
}

bool MustSendJournal::IsSynced(Ticket ticket) const {
    const std::lock_guard lock(mutex_);
    return ticket <= synced_;
}

std::optional<std::string> MustSendJournal::TakeFailure() {
    const std::lock_guard lock(mutex_);
    return std::exchange(failure_, std::nullopt);
}

// Every ticket given so far counts as synced, and a flush still waiting is dropped, as the queue
// files hold those entries now.
void MustSendJournal::Folded() {
    file_.reset();
    const std::lock_guard lock(mutex_);
    synced_ = written_;
    failed_ = false;
    toSync_.reset();
}

void MustSendJournal::Sync() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || toSync_; });
        if (stopping_) return;
        std::shared_ptr<File> file = std::exchange(toSync_, nullptr);
        // Read before the flush: an entry appended while it runs gets a higher ticket and sets
        // toSync_ again, so it is confirmed by a later round.
        const Ticket upTo = written_;
        const bool isNew = file->isNew;
        syncing_ = file.get();
        lock.unlock();

        std::optional<std::string> failure;
        if (platform::Flush(file->descriptor) != 0) {
            failure = "cannot sync the must-send journal: " + Strerror();
        } else if (isNew) {
            if (const platform::Status synced = platform::SyncFolder(file->folder); !synced) {
                failure = synced.error();
            }
        }

        lock.lock();
        if (failure) {
            failure_ = std::move(failure);
            failed_ = true;
        } else {
            // Cleared on success alone, so a folder sync that failed is tried again with the next
            // flush.
            file->isNew = false;
            if (!failed_) synced_ = std::max(synced_, upTo);
        }
        // Closed here, when the main thread has let go of it.
        file.reset();
        // Comes after the reset, because Close waits for this and must find the thread's hold on
        // the file gone.
        syncing_ = nullptr;
        fileSynced_.notify_all();
    }
}

}  // namespace lark
