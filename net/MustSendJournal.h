#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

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

    // Nothing, with an error line, when the entry could not be written.
    std::optional<Ticket> Append(std::string_view entry);
    // Whether the entry has reached the disk. False after a failed sync, which Failure tells.
    bool IsSynced(Ticket ticket) const;
    // Why the last sync failed, once; then the journal should be folded into the queue files.
    std::optional<std::string> TakeFailure();
    // The journal has been folded into the queue files and removed: every entry is safe, and the
    // next one starts a new file.
    void Folded();

private:
    struct File;
    void Sync();

    std::shared_ptr<File> file_;  // The main thread's.
    mutable std::mutex mutex_;    // Guards what is below.
    std::condition_variable wake_;
    std::shared_ptr<File> toSync_;
    Ticket written_ = 0;
    Ticket synced_ = 0;
    std::optional<std::string> failure_;
    bool stopping_ = false;
    std::thread syncer_;  // Last: it uses all of the above.
};

}  // namespace lark
