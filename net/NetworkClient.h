#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string_view>

#include "framework/core/Singleton.h"
#include "net/MustSendFiles.h"
#include "net/MustSendJournal.h"
#include "net/NetworkCore.h"

namespace lark {

// Every request to the game server goes through here. It also keeps the must-send queue on disk:
// what an earlier run left is read when the client is made, and flushed as soon as it wakes.
class NetworkClient : public Singleton<NetworkClient> {
public:
    NetworkClient();

    // Starts the send loop, unless it runs. Until then, queued requests wait.
    void StartNetworkThread();
    // The local effect of a must-send request is applied once the request is on disk.
    void SendToServer(NetEventPtr request, const std::function<void()>& localEffect = {}) {
        networkCore_.EnqueueNetworkMessage(std::move(request), localEffect);
    }
    // Past the queue, and without a number.
    void SendToServerImmidiately(const NetEventPtr& request) { networkCore_.SendToServer(request); }

    // Starts a flush of the parked requests, unless one runs. It ends when none is left, after
    // three failures in a row, or offline.
    void ProcessUnsentMessages();
    // Whether a flush runs. The login waits for it.
    bool IsSyncingOfflineData() const { return flush_.IsActive(); }
    // Folds the journal into the queue files: writes the counter and the queue whole and starts a
    // new journal. A failure keeps the journal as it is, with an error line, and false.
    bool SaveUnsentMessagesToFile();
    // Whether must-send requests wait for a disk that refused their entries or a fold: a kill now
    // would lose them. They are tried again, less and less often.
    bool IsWaitingForTheDisk() const { return !waiting_.empty() || foldWanted_; }

    NetworkCore& networkCore() { return networkCore_; }

private:
    // An entry that waits for the journal, and the request it puts, if any.
    struct Entry {
        int put = 0;
        std::string text;
    };

    void Awake() override { ProcessUnsentMessages(); }
    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    void LoadUnsentMessages();
    void HoldUnreadable(const MustSendFiles& files);
    void Journal(Entry entry);
    // Writes the entries that wait, oldest first; when one cannot be written, the whole queue,
    // which holds them all, if so asked.
    void WriteWaitingEntries(bool foldOnFailure);
    void TakeSyncFailure();
    // Tries again, less and less often, what a full or failing disk refused.
    void RetryTheDisk();
    bool IsOnDisk(const NetEvent& request);
    void OnKept(const NetEvent& request);
    void OnLetGo(int messageIdx);
    void OnUnsentChanged();
    rt::Routine CoSendLoop();
    rt::Routine CoFlush();
    rt::Routine FirstOfflinePlayCheck();
    void OnFirstAccountAnswer(const std::string& answer);

    NetworkCore networkCore_;
    rt::TaskHandle sendLoop_;
    rt::TaskHandle flush_;
    MustSendJournal journal_;
    std::map<int, MustSendJournal::Ticket> unsynced_;  // Kept requests whose entries are not yet.
    std::deque<Entry> waiting_;  // Entries that the disk refused, and those made after them.
    bool foldWanted_ = false;    // A sync failed, and so did the fold that makes up for it.
    bool troubleSaid_ = false;   // The error line for the disk's refusal has been written.
    double retryDelay_ = 0;
    double nextRetry_ = 0;
    // Journal entries that could not be read at the start, to keep before the journal goes.
    std::vector<std::string> unreadableEntries_;
    int journalEntries_ = 0;
    bool changed_ = false;  // Since the queue files were written.
    // A must-send file could not be read at the start: nothing is saved over it in this run.
    bool saveBlocked_ = false;
    bool journalBlocked_ = false;  // Nor appended to, when its own end cannot be seen.
};

}  // namespace lark
