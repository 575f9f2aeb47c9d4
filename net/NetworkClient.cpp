#include "net/NetworkClient.h"

#include <limits>

#include "net/MustSendFiles.h"
#include "net/NetworkMessageFunctions.h"

namespace lark {
namespace {

constexpr float kSendInterval = 0.01f;
// The journal is folded into the queue files when the game loses the focus, and when it grows past
// this many entries: a write of the whole queue then, instead of on every request.
constexpr int kJournalLimit = 16384;

bool HoldsExactly(const std::string& requestText, int count) {
    const auto stored = platform::json::Read<TestJSon>(requestText);
    return stored && std::ssize(stored->eventList) == count;
}

}  // namespace

NetworkClient::NetworkClient() {
    // Ahead of everything else, or a new request could take a stored one's number, and a save its
    // place.
    LoadUnsentMessages();
    networkCore_.kept.Add({this, &NetworkClient::OnKept});
    networkCore_.letGo.Add({this, &NetworkClient::OnLetGo});
    networkCore_.unsentChanged.Add({this, &NetworkClient::SaveUnsentMessagesToFile});
    networkCore_.flushWanted.Add({this, &NetworkClient::ProcessUnsentMessages});
    networkCore_.isOnDisk = [this](const NetEvent& request) { return IsOnDisk(request); };
    networkCore_.delivered.Add({this, &NetworkMessageFunctions::TakeServerFigures});
    networkCore_.refused.Add({this, &NetworkMessageFunctions::TakeServerFigures});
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
    const int count =
        networkCore_.InitMustSendQueueData(files.requestText, files.typeText, oldestAccount);
    const bool whole = HoldsExactly(files.requestText, count);
    const bool journalWhole = networkCore_.ReplayJournal(files.journal);
    // Without its file, the counter starts above every number that the files still hold.
    networkCore_.RaiseCounter(files.counter);
    if (files.AnyUnreadable()) return HoldUnreadable(files);
    // What could not be read is kept, for the next save would wipe it out.
    if (!whole) MustSendFiles::SetAsideQueue();
    if (!journalWhole) MustSendFiles::SetAsideJournal();
    if (files.counterDamaged) MustSendFiles::SetAsideCounter();
    const bool renumbered = networkCore_.NumberHeldRequests();
    if (!whole || !journalWhole || files.counterDamaged || !files.journal.empty() || renumbered ||
        files.counter != networkCore_.HighestNumberGiven()) {
        SaveUnsentMessagesToFile();
    }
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

void NetworkClient::SaveUnsentMessagesToFile() {
    if (saveBlocked_) return;
    TestJSon types;
    std::string requestText = networkCore_.GetUnsentQueueData(types.eventList);
    const bool saved = MustSendFiles{.requestText = std::move(requestText),
                                     .typeText = platform::json::Write(types),
                                     .counter = networkCore_.HighestNumberGiven()}
                           .Save();
    journalEntries_ = 0;
    // A save that failed leaves the journal in force, and its entries with it.
    if (saved) {
        journal_.Folded();
        unsynced_.clear();
    }
}

std::optional<MustSendJournal::Ticket> NetworkClient::Journal(std::string_view entry) {
    if (journalBlocked_) return std::nullopt;
    const std::optional<MustSendJournal::Ticket> ticket =
        ++journalEntries_ > kJournalLimit ? std::nullopt : journal_.Append(entry);
    // A journal that cannot be written may end in half an entry: the whole queue replaces it.
    if (!ticket) SaveUnsentMessagesToFile();
    return ticket;
}

bool NetworkClient::IsOnDisk(const NetEvent& request) {
    if (const std::optional<std::string> failure = journal_.TakeFailure()) {
        rt::LogError("{0}", *failure);
        SaveUnsentMessagesToFile();
    }
    const auto unsynced = unsynced_.find(request.messageIdx);
    if (unsynced == unsynced_.end()) return true;
    if (!journal_.IsSynced(unsynced->second)) return false;
    unsynced_.erase(unsynced);
    return true;
}

void NetworkClient::OnKept(const NetEvent& request) {
    // Without a ticket, the whole queue has been written and synced.
    if (const auto ticket = Journal(MustSendQueueData::PutEntry(request))) {
        unsynced_[request.messageIdx] = *ticket;
    }
}

void NetworkClient::OnLetGo(int messageIdx) {
    Journal(MustSendQueueData::DropEntry(messageIdx));
    unsynced_.erase(messageIdx);
}

void NetworkClient::OnApplicationFocus(bool focused) {
    if (!focused) SaveUnsentMessagesToFile();
}

void NetworkClient::OnApplicationQuit() {
    Singleton::OnApplicationQuit();
    SaveUnsentMessagesToFile();
}

}  // namespace lark
