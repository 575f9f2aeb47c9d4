#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/Result.h"

namespace lark {

// Appends entries to the must-send journal in the persistent folder. An entry is written at once,
// so that a kill of the game loses nothing; a thread of its own then syncs it to the disk, so that
// the frame never waits for the disk. A request goes out only once its entry is synced.
class MustSendJournal {
public:
    using Ticket = std::uint64_t;

    MustSendJournal();
    ~MustSendJournal();
    MustSendJournal(const MustSendJournal&) = delete;
    MustSendJournal& operator=(const MustSendJournal&) = delete;

    // A failure (a full disk, an I/O error) says why, and leaves the journal as it was before: the
    // part of the entry that was written is cut off again, and the file is closed, so that the next
    // entry starts a line of its own.
    platform::Result<Ticket> Append(std::string_view entry);
    // Whether the entry has reached the disk. After a failed sync, no entry of the journal counts
    // as synced until it has been folded: a later sync that works does not prove the earlier ones.
    bool IsSynced(Ticket ticket) const;
    // Why the last sync failed, once; then the journal should be folded into the queue files.
    std::optional<std::string> TakeFailure();
    // The journal has been folded into the queue files and removed: every entry is safe, and the
    // next one starts a new file.
    void Folded();

private:
    struct File;
    void Sync();
    void Close();

    std::shared_ptr<File> file_;  // The main thread's.
    mutable std::mutex mutex_;    // Guards what is below.
    std::condition_variable wake_;
    std::shared_ptr<File> toSync_;
    const File* syncing_ = nullptr;  // By the syncing thread.
    std::condition_variable fileSynced_;
    Ticket written_ = 0;
    Ticket synced_ = 0;
    std::optional<std::string> failure_;
    bool failed_ = false;  // Since the last fold.
    bool stopping_ = false;
    std::thread syncer_;  // Last: it uses all of the above.
};

}  // namespace lark
