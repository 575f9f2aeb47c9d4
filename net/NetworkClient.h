#pragma once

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
    void SaveUnsentMessagesToFile();

    NetworkCore& networkCore() { return networkCore_; }

private:
    void Awake() override { ProcessUnsentMessages(); }
    void Update() override { networkCore_.Pump(); }
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

    void LoadUnsentMessages();
    void HoldUnreadable(const MustSendFiles& files);
    std::optional<MustSendJournal::Ticket> Journal(std::string_view entry);
    bool IsOnDisk(const NetEvent& request);
    void OnKept(const NetEvent& request);
    void OnLetGo(int messageIdx);
    rt::Routine CoSendLoop();
    rt::Routine CoFlush();
    rt::Routine FirstOfflinePlayCheck();
    void OnFirstAccountAnswer(const std::string& answer);

    NetworkCore networkCore_;
    rt::TaskHandle sendLoop_;
    rt::TaskHandle flush_;
    MustSendJournal journal_;
    std::map<int, MustSendJournal::Ticket> unsynced_;  // Kept requests whose entries are not yet.
    int journalEntries_ = 0;
    // A must-send file could not be read at the start: nothing is saved over it in this run.
    bool saveBlocked_ = false;
    bool journalBlocked_ = false;  // Nor appended to, when its own end cannot be seen.
};

}  // namespace lark
