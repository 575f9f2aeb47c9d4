#include "net/NetworkClient.h"

#include <algorithm>
#include <limits>

#include "net/MustSendFiles.h"
#include "net/NetworkMessageFunctions.h"
#include "runtime/time/Clock.h"

namespace lark {
namespace {

constexpr float kSendInterval = 0.01f;
// The journal is folded into the queue files when the game loses the focus, and when it grows past
// this many entries: a write of the whole queue then, instead of on every request.
constexpr int kJournalLimit = 16384;

// A request whose entry the disk refused: it waits until the entry or the whole queue is written.
constexpr MustSendJournal::Ticket kNotWritten = std::numeric_limits<MustSendJournal::Ticket>::max();
// A full disk is tried again after a second, then less and less often.
constexpr double kFirstRetryDelay = 1;
constexpr double kLongestRetryDelay = 60;

}  // namespace

NetworkClient::NetworkClient() {
    // Ahead of everything else, or a new request could take a stored one's number, and a save its
    // place.
    LoadUnsentMessages();
    networkCore_.kept.Add({this, &NetworkClient::OnKept});
    networkCore_.letGo.Add({this, &NetworkClient::OnLetGo});
    networkCore_.unsentChanged.Add({this, &NetworkClient::OnUnsentChanged});
    networkCore_.flushWanted.Add({this, &NetworkClient::ProcessUnsentMessages});
    networkCore_.isOnDisk = [this](const NetEvent& request) { return IsOnDisk(request); };
    networkCore_.delivered.Add({this, &NetworkMessageFunctions::TakeServerFigures});
    networkCore_.refused.Add({this, &NetworkMessageFunctions::TakeServerFigures});
    // The player's data may be loaded first.
    NetworkMessageFunctions::ApplyMissedLocalEffects(networkCore_);
}

void NetworkClient::StartNetworkThread() {
    if (!sendLoop_.IsActive()) sendLoop_ = StartRoutine(CoSendLoop());
}

rt::Routine NetworkClient::CoSendLoop() {
    while (true) {
        co_await rt::WaitSeconds(kSendInterval);
        networkCore_.UpdateNetwork();
    }
}

void NetworkClient::ProcessUnsentMessages() {
    if (!flush_.IsActive()) flush_ = StartRoutine(CoFlush());
}

rt::Routine NetworkClient::CoFlush() {
    if (networkCore_.CheckAccountMissing() && !NetworkCore::IsOffline()) {
        co_await FirstOfflinePlayCheck();
    }
    while (networkCore_.CanFlush()) {
        networkCore_.TryFlushMustSendMsgQ();
        co_await rt::WaitFrame();
    }
}

rt::Routine NetworkClient::FirstOfflinePlayCheck() {
    if (!networkCore_.IsSyncingOfflineData()) {
        networkCore_.AuthenticateDevice({this, &NetworkClient::OnFirstAccountAnswer});
    }
    while (networkCore_.IsSyncingOfflineData()) co_await rt::WaitFrame();
}

void NetworkClient::OnFirstAccountAnswer(const std::string& answer) {
    const bool isAccountId = !answer.empty() && answer != NetworkCore::kKnownDevice;
    rt::LogError("new vl_uid = {0}", isAccountId ? "***" : answer);
    networkCore_.TakeDeviceAnswer(answer);
}

void NetworkClient::LoadUnsentMessages() {
    const MustSendFiles files = MustSendFiles::Load();
    std::string oldestAccount;
    const bool whole =
        networkCore_.ReadMustSendQueue(files.requestText, files.typeText, oldestAccount);
    // An entry that cannot be read is kept aside on its own; every other one counts.
    unreadableEntries_ = networkCore_.ReplayJournal(files.journal);
    if (!files.cutShort.empty()) unreadableEntries_.push_back(files.cutShort);
    // Without its files, the counter starts above every number that the others still hold.
    networkCore_.RaiseCounter(files.counter);
    if (files.AnyUnreadable()) return HoldUnreadable(files);
    // What could not be read is kept, for the next save would wipe it out.
    if (!whole) MustSendFiles::SetAsideQueue();
    if (files.counterDamaged) MustSendFiles::SetAsideCounter();
    if (files.counterCopyDamaged) MustSendFiles::SetAsideCounterCopy();
    if (files.counterMissing &&
        networkCore_.HighestNumberGiven() > NetworkDefines::NET_StartIndex) {
        rt::LogError(
            "{0} is missing or empty, though requests have been sent; the numbers go on "
            "above {1}",
            NetworkDefines::NET_MUST_SEND_COUNTER_FILE, networkCore_.HighestNumberGiven());
    }
    if (networkCore_.HighestNumberGiven() >= MustSendQueueData::kMaxNumber) {
        // Only damaged files lead here: a number above the bound would be refused by the next
        // start, and one already given would be dropped by the server as a repeat.
        rt::LogError(
            "No must-send request number is left above {0}: the must-send requests of "
            "this run are kept, and none is sent",
            networkCore_.HighestNumberGiven());
        // Their stand-in numbers stay in the journal, which the queue files cannot hold.
        networkCore_.holdMustSend = true;
        saveBlocked_ = true;
    }
    const bool renumbered = networkCore_.NumberHeldRequests();
    changed_ = !whole || !unreadableEntries_.empty() || files.counterDamaged ||
               files.counterCopyDamaged || !files.countersAgree || !files.journal.empty() ||
               renumbered || files.counter != networkCore_.HighestNumberGiven();
    if (changed_) SaveUnsentMessagesToFile();
}

void NetworkClient::HoldUnreadable(const MustSendFiles& files) {
    // The files are read again in the next run, whole; until then nothing of them is set aside or
    // written over. The journal is only ever appended to, so the requests of this run still go
    // there, unless the journal is one that cannot be read: its last entry may be cut short, and
    // the next one would be glued to it.
    saveBlocked_ = true;
    journalBlocked_ = files.journalUnreadable;
    // The counter is written ahead of the queue files, so it is above every number in them; each
    // number above it that a journal names takes an entry of more than a byte. Without the counter,
    // no number can be ruled out as one that the server has seen already. Requests held in an
    // earlier run wait for a run that can save their new numbers whole.
    constexpr std::uintmax_t kRoom = std::numeric_limits<int>::max() / 2;
    const bool floorKnown = !files.counterUnreadable && files.journalSize < kRoom &&
                            networkCore_.HighestNumberGiven() < static_cast<int>(kRoom);
    if (floorKnown) {
        networkCore_.RaiseCounter(networkCore_.HighestNumberGiven() +
                                  static_cast<int>(files.journalSize));
    }
    if (floorKnown && !networkCore_.HasHeldRequests()) {
        if (journalBlocked_) {
            rt::LogError(
                "Must-send requests of this run are kept in memory only until they are "
                "sent; a quit loses the others");
        }
        return;
    }
    networkCore_.holdMustSend = true;
    networkCore_.NumberHeldRequests();
    rt::LogError(
        "Must-send requests of this run are kept {0}, and none is sent until the "
        "must-send files can be read",
        journalBlocked_ ? "in memory only" : "in the journal");
}

bool NetworkClient::SaveUnsentMessagesToFile() {
    if (saveBlocked_) return false;
    journalEntries_ = 0;
    // The journal goes with the save: what of it could not be read is kept first.
    bool saved = unreadableEntries_.empty() || MustSendFiles::SetAsideEntries(unreadableEntries_);
    if (saved) {
        unreadableEntries_.clear();
        TestJSon types;
        std::string requestText = networkCore_.GetUnsentQueueData(types.eventList);
        saved = MustSendFiles{.requestText = std::move(requestText),
                              .typeText = platform::json::Write(types),
                              .counter = networkCore_.HighestNumberGiven()}
                    .Save();
    }
    if (!saved) {
        if (!troubleSaid_) {
            rt::LogError(
                "The must-send journal is kept as it is, for the queue files cannot be "
                "written; requests that are not on disk wait for it");
        }
        troubleSaid_ = true;
        return false;
    }
    // Everything that the journal held, or should have held, is in the queue files now.
    journal_.Folded();
    unsynced_.clear();
    waiting_.clear();
    foldWanted_ = false;
    changed_ = false;
    return true;
}

void NetworkClient::Journal(Entry entry) {
    changed_ = true;
    if (journalBlocked_) return;
    // Behind entries that wait for the disk, in order: a drop must never come before its put.
    // A new entry tries the disk again at once, but only the whole queue of a retry.
    const bool retrying = !waiting_.empty();
    waiting_.push_back(std::move(entry));
    WriteWaitingEntries(!retrying);
}

void NetworkClient::WriteWaitingEntries(bool foldOnFailure) {
    while (!waiting_.empty()) {
        if (journalEntries_ >= kJournalLimit && foldOnFailure) {
            SaveUnsentMessagesToFile();
            return;
        }
        const auto ticket = journal_.Append(waiting_.front().text);
        if (!ticket) {
            if (!troubleSaid_) rt::LogError("{0}", ticket.error());
            if (foldOnFailure) SaveUnsentMessagesToFile();
            troubleSaid_ = true;
            return;
        }
        ++journalEntries_;
        if (const auto put = unsynced_.find(waiting_.front().put); put != unsynced_.end()) {
            put->second = *ticket;
        }
        waiting_.pop_front();
    }
}

void NetworkClient::TakeSyncFailure() {
    if (const std::optional<std::string> failure = journal_.TakeFailure()) {
        rt::LogError("{0}", *failure);
        foldWanted_ = !SaveUnsentMessagesToFile();
    }
}

void NetworkClient::RetryTheDisk() {
    if (waiting_.empty() && !foldWanted_) {
        if (troubleSaid_) rt::LogWarning("The must-send journal can be written again");
        troubleSaid_ = false;
        retryDelay_ = 0;
        return;
    }
    const double now = rt::Clock::Current().realTimeSinceStartup();
    if (now < nextRetry_) return;
    retryDelay_ = std::min(kLongestRetryDelay, std::max(kFirstRetryDelay, retryDelay_ * 2));
    nextRetry_ = now + retryDelay_;
    if (foldWanted_) {
        foldWanted_ = !SaveUnsentMessagesToFile();
    } else {
        WriteWaitingEntries(true);
    }
}

void NetworkClient::Update() {
    networkCore_.Pump();
    TakeSyncFailure();
    RetryTheDisk();
}

bool NetworkClient::IsOnDisk(const NetEvent& request) {
    TakeSyncFailure();
    const auto unsynced = unsynced_.find(request.messageIdx);
    if (unsynced == unsynced_.end()) return true;
    if (!journal_.IsSynced(unsynced->second)) return false;
    unsynced_.erase(unsynced);
    return true;
}

void NetworkClient::OnKept(const NetEvent& request) {
    if (!journalBlocked_) unsynced_[request.messageIdx] = kNotWritten;
    Journal({request.messageIdx, MustSendQueueData::PutEntry(request)});
}

void NetworkClient::OnLetGo(int messageIdx) {
    unsynced_.erase(messageIdx);
    Journal({0, MustSendQueueData::DropEntry(messageIdx)});
}

void NetworkClient::OnUnsentChanged() {
    changed_ = true;
    SaveUnsentMessagesToFile();
}

void NetworkClient::OnApplicationFocus(bool focused) {
    if (!focused && changed_) SaveUnsentMessagesToFile();
}

void NetworkClient::OnApplicationQuit() {
    Singleton::OnApplicationQuit();
    // An unchanged queue is not written again.
    if (changed_) SaveUnsentMessagesToFile();
}

}  // namespace lark
