#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/TLog.h"
#include "net/MustSendQueueData.h"
#include "net/NetworkDefines.h"
#include "net/records/NetEvent.h"
#include "platform/http/HttpClient.h"
#include "runtime/core/Event.h"

namespace lark {

class INetworkCore {
public:
    virtual ~INetworkCore() = default;

    // Numbers the request and appends it to the send queue.
    virtual void EnqueueNetworkMessage(NetEventPtr ev) = 0;
    // Sends the head of the queue. A must-send request waits until nothing is in flight.
    virtual void UpdateNetwork() = 0;
    // The text of every must-send request that has yet to reach the server, and their class names.
    virtual std::string GetUnsentQueueData(std::vector<std::string>& typeList) = 0;
    // Adds stored requests to the parked ones and returns how many are parked. `vl_uid` becomes the
    // account id of the oldest.
    virtual int InitMustSendQueueData(std::string_view requestText, std::string_view typeText,
                                      std::string& vl_uid) = 0;
};

// Carries requests to the game server: the send queue, the rules for failures, and the must-send
// queue, where a request that may not be lost is parked until a flush delivers it.
class NetworkCore : public INetworkCore, public rt::Object {
public:
    // What the device authentication answers for a device that has an account already.
    static constexpr const char* kKnownDevice = "restart";

    // No network, or no server to go to.
    static bool IsOffline();

    void EnqueueNetworkMessage(NetEventPtr ev) override {
        EnqueueNetworkMessage(std::move(ev), {});
    }
    // A must-send request is kept (see `kept`) before its local effect is applied, and both
    // before it can go out: a kill at any point leaves the request to be delivered, and the
    // server's answer then sets what the effect changed.
    void EnqueueNetworkMessage(NetEventPtr ev, const std::function<void()>& localEffect);
    void UpdateNetwork() override;
    // Posts the request at once.
    void SendToServer(const NetEventPtr& ev);
    // Moves the requests in flight on and completes those that have ended. Once a frame.
    void Pump() { http_.Pump(); }

    // Each of these two takes the next number.
    // While must-send requests are held, a number below zero that only stands in for one.
    int MustSendMessageIdx() { return holdMustSend ? --heldNumber_ : ++indexer_; }
    int MessageIndex() { return ++messageIndex_; }

    int SendFailCount() const { return nSendFailCount_; }
    int ContinuousSendFailCount() const { return continuousSendFailCount_; }
    bool IsServerNotResponding() const {
        return continuousSendFailCount_ > NetworkDefines::NET_CONTINUS_FAIL_COUNT_MAX;
    }
    void AddFailCount();

    // Whether no request is queued or in flight.
    bool IsIdle() const { return sendMsgQ_.empty() && nSendRecvCounter_ == 0; }
    // How often the server has made the game start over.
    int restartCount() const { return restartCount_; }

    // The must-send queue.

    // The must-send requests that have yet to reach the server are kept on disk by whoever hears
    // these. A request is kept from the moment it is numbered until it has been answered.

    // A request to keep, as it will be read back: parked. Heard before the request can go out.
    rt::Event<const NetEvent&> kept;
    // The number of a kept request that has left for good: answered, or dropped.
    rt::Event<int> letGo;
    // Kept requests have changed in place: the text of GetUnsentQueueData is out of date.
    rt::Event<> unsentChanged;
    // Parked requests wait for a flush.
    rt::Event<> flushWanted;
    // A game reply (a JSON object with a success status), before the request leaves the files and
    // before its own callback. Runs for parked requests too, which have no callbacks.
    rt::Event<const NetEvent&, const std::string&> delivered;
    // A game reply with a failure status and a false result: the server's refusal.
    rt::Event<const NetEvent&, const std::string&> refused;
    // Any completion, before anything is done with it.
    rt::Event<const NetEvent&> completing;
    // Whether a must-send request is safely on disk, so that it may go out. Set by whoever keeps
    // the requests.
    std::function<bool(const NetEvent&)> isOnDisk;

    // Must-send requests are parked, and none is sent, while this holds: when a number that the
    // server has seen cannot be ruled out for them.
    bool holdMustSend = false;
    // Gives the parked requests that were made while held numbers above every other, in the order
    // they were made. True when there were any; while held, it only goes on below them.
    bool NumberHeldRequests();
    bool HasHeldRequests() const {
        return !mustSendMsgQ_.empty() && mustSendMsgQ_.begin()->first < 0;
    }
    // Whether NumberHeldRequests gave this number in this run: its request was made under a
    // stand-in number in an earlier one.
    bool WasNumberedAnew(int number) const { return numberedAnew_.contains(number); }

    // The highest must-send number given out. It only ever rises.
    int HighestNumberGiven() const { return indexer_; }
    void RaiseCounter(int number) { indexer_ = std::max(indexer_, number); }
    // Applies journal entries to the parked requests. Returns those that could not be read.
    std::vector<std::string> ReplayJournal(const std::vector<std::string>& entries);
    // Whether a request that has yet to reach the server, other than number `except`, matches.
    bool IsAnyUnsent(const std::function<bool(const NetEvent&)>& match, int except) const;

    std::string GetUnsentQueueData(std::vector<std::string>& typeList) override;
    int InitMustSendQueueData(std::string_view requestText, std::string_view typeText,
                              std::string& vl_uid) override;
    // The same, reading the texts once: true when they were read whole.
    bool ReadMustSendQueue(std::string_view requestText, std::string_view typeText,
                           std::string& vl_uid);
    // The parked requests, and parked copies of the must-send requests still on their way. Those go
    // on as they are, callbacks and all.
    RequestMap CheckAndSaveUnsentMessages();

    int GetFailedMsgQSize() const { return static_cast<int>(mustSendMsgQ_.size()); }
    // A number that is parked already keeps its first request.
    void EnqueueFailedMessage(const NetEventPtr& ev);
    void RemoveFromTheMustSendMsgQ(int messageIdx);
    // Drops the parked requests but for those that carry money or progress. Nothing calls it:
    // a device that the server knows keeps its requests for the account that the login brings.
    void ClearUnsentMessages();
    void UpdateVL_UIDForUnsentMessages(const std::string& vl_uid);

    // Whether the oldest parked request was made without an account. If so, CanFlush is false until
    // TakeDeviceAnswer has brought one.
    bool CheckAccountMissing();
    bool CanFlush() const;
    // Sends the oldest parked request, one at a time. False when it sent nothing.
    bool TryFlushMustSendMsgQ();
    // Whether a request of the flush is in flight.
    bool IsSyncingOfflineData() const { return isSyncingOfflineData_; }
    // Asks for an account id, as a request of the flush.
    void AuthenticateDevice(rt::Delegate<const std::string&> onAnswer);
    // Gives a new account id to the player and the parked requests. For kKnownDevice, those made
    // without an account get the player's, or wait for the login to bring it.
    void TakeDeviceAnswer(const std::string& answer);
    // The same in the middle of a flush, where kKnownDevice also restarts the game.
    void OnGetNewVLUID(const std::string& answer);
    // Opens at most once in five seconds. Sends nothing.
    bool SendPing();

protected:
    virtual void OnSuccessSendMessage(const std::string& responseData, const NetEventPtr& ev);
    virtual void OnFailedSendMessage(platform::HttpState state, const NetEventPtr& ev);
    virtual void SendMessageToServer(const NetEventPtr& ev,
                                     NetworkDefines::Duration connectionTimeout,
                                     NetworkDefines::Duration timeout);
    virtual void OnRequestFinished(const platform::HttpOutcome& outcome, const NetEventPtr& ev,
                                   double startTime);

private:
    void LogFailure(const platform::HttpOutcome& outcome, const NetEvent& ev) const;
    // False for a fatal code.
    bool CheckErrorCode(Enum_NetErrorCode code);
    void DoFitalErrorAction(const NetErrorMessage& error) const;
    // A 401 restarts the game once a run; a second one ends sending until the next start.
    void OnUnauthorised();
    void ShowConnectionLost();
    void RestartGame();
    // An unauthorised reply refuses the account, not a request made under it: a parked request
    // then stays, for the account that the restart brings. False for anything else.
    bool HoldForNextAccount(NetEvent& ev);
    void Discard(const NetEvent& ev);
    void RetryOrGiveUp(platform::HttpState state, const NetEventPtr& ev);
    bool IsNeedToRetry(platform::HttpState state, NetEvent& ev) const;
    void GiveUp(const NetEventPtr& ev);
    // Takes a must-send request off the list of those on their way.
    void EndJourney(const NetEvent& ev);
    // Keeps a copy of a request that is not parked yet: on disk, and counted against the cap.
    void Keep(const NetEvent& ev);
    // Above the cap, the oldest parked statistics go.
    void DropStatisticsOverCap();
    // Whether parked requests older than a new must-send one must go first.
    bool MustWaitForParked(const NetEvent& ev) const;

    TLog myLog_{"NetCore", true};
    platform::HttpClient http_;
    std::deque<NetEventPtr> sendMsgQ_;
    int nSendRecvCounter_ = 0;  // Attempts in flight.
    int indexer_ = NetworkDefines::NET_StartIndex;
    int heldNumber_ = 0;
    int messageIndex_ = 0;
    int nSendFailCount_ = 0;
    int continuousSendFailCount_ = 0;
    int restartCount_ = 0;
    int attemptsPosted_ = 0;
    int finishingAttempt_ = 0;   // The attempt whose completion runs.
    int attemptsAtRestart_ = 0;  // Those posted up to the restart for a 401.
    bool hasRestartedForUnauthorised_ = false;
    bool isConnectionLostDue_ = false;

    RequestMap mustSendMsgQ_;  // Parked.
    RequestMap onTheirWay_;    // Must-send requests that are queued or in flight, and not parked.
    std::set<int> heldForNextAccount_;
    std::set<int> numberedAnew_;
    bool isSyncingOfflineData_ = false;
    bool isAccountMissing_ = false;
    bool statisticsMayBeParked_ = true;
    double fnLastPingSent_ = 0;
};

}  // namespace lark
