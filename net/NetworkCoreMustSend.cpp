// NetworkCore's must-send queue.

#include <algorithm>

#include "data/DataManager.h"
#include "net/NetworkCore.h"
#include "net/NetworkMessageFunctions.h"
#include "net/records/Requests.h"
#include "runtime/time/Clock.h"

namespace lark {
namespace {

constexpr double kPingInterval = 5;

// RequestMap is sorted by number, so the last key is the highest. An empty map gives 0 and a map
// of held requests a negative number; RaiseCounter takes the larger value, so neither can lower
// the counter.
int HighestNumber(const RequestMap& requests) {
    return requests.empty() ? 0 : requests.rbegin()->first;
}

// What the server may lose without harm to the player, when the queue grows too long.
bool IsStatistic(const NetEvent& ev) {
    return ev.As<Net_LevelStartCount>() || ev.As<Net_LevelSuccessCount>() ||
           ev.As<Net_LevelFailCount>() || ev.As<Net_ADView>();
}

void LogNotParked(int messageIdx) {
    rt::LogError("mustSendMsgQ does not contains {0}", messageIdx);
}

}  // namespace

std::string NetworkCore::GetUnsentQueueData(std::vector<std::string>& typeList) {
    return MustSendQueueData::GetJSonString(CheckAndSaveUnsentMessages(), typeList);
}

int NetworkCore::InitMustSendQueueData(std::string_view requestText, std::string_view typeText,
                                       std::string& vl_uid) {
    std::ignore = ReadMustSendQueue(requestText, typeText, vl_uid);
    return GetFailedMsgQSize();
}

bool NetworkCore::ReadMustSendQueue(std::string_view requestText, std::string_view typeText,
                                    std::string& vl_uid) {
    RequestMap stored;
    // A partial read still counts: whatever landed in `stored` is parked below, and only the
    // result tells the caller that something was lost.
    const bool whole = MustSendQueueData::Read(requestText, typeText, stored);
    for (auto& parked : stored) {
        // A stored copy of a request that is still on its way is skipped, or the flush would send
        // it a second time. insert leaves a number that is already parked as it is.
        if (!onTheirWay_.contains(parked.first)) mustSendMsgQ_.insert(std::move(parked));
    }
    statisticsMayBeParked_ = true;
    // With 7 and 12 parked and the counter at 9, the counter moves to 12 and the next new request
    // gets 13.
    RaiseCounter(HighestNumber(mustSendMsgQ_));
    if (!mustSendMsgQ_.empty()) vl_uid = mustSendMsgQ_.begin()->second->vl_uid;
    return whole;
}

RequestMap NetworkCore::CheckAndSaveUnsentMessages() {
    RequestMap unsent = mustSendMsgQ_;
    for (const auto& [number, request] : onTheirWay_) {
        // The clone takes the parked state, so the live request keeps its own flags while it is
        // queued or in flight.
        const NetEventPtr copy = request->Clone();
        copy->IfNeedSetAsMustSend();
        unsent.emplace(number, copy);
    }
    return unsent;
}

std::vector<std::string> NetworkCore::ReplayJournal(const std::vector<std::string>& entries) {
    std::vector<std::string> unreadable;
    int highest = indexer_;
    MustSendQueueData::Replay(entries, mustSendMsgQ_, highest, unreadable);
    // Requests are journaled as soon as they are numbered, so a replay can park some that are
    // still on their way. Those are taken out again, since their own attempt will end or park
    // them.
    for (const auto& [number, request] : onTheirWay_) mustSendMsgQ_.erase(number);
    statisticsMayBeParked_ = true;
    RaiseCounter(highest);
    return unreadable;
}

bool NetworkCore::NumberHeldRequests() {
    if (!HasHeldRequests()) return false;
    heldNumber_ = std::min(heldNumber_, mustSendMsgQ_.begin()->first);
    if (holdMustSend) return false;
    std::vector<NetEventPtr> held;  // The newest first.
    while (!mustSendMsgQ_.empty() && mustSendMsgQ_.begin()->first < 0) {
        held.push_back(mustSendMsgQ_.begin()->second);
        mustSendMsgQ_.erase(mustSendMsgQ_.begin());
    }
    for (auto request = held.rbegin(); request != held.rend(); ++request) {
        (*request)->messageIdx = MustSendMessageIdx();
        numberedAnew_.insert((*request)->messageIdx);
        mustSendMsgQ_.emplace((*request)->messageIdx, *request);
    }
    statisticsMayBeParked_ = true;
    return true;
}

bool NetworkCore::IsAnyUnsent(const std::function<bool(const NetEvent&)>& match, int except) const {
    const auto matches = [&](const RequestMap::value_type& unsent) {
        return unsent.first != except && match(*unsent.second);
    };
    return std::ranges::any_of(mustSendMsgQ_, matches) || std::ranges::any_of(onTheirWay_, matches);
}

// The request must already be in onTheirWay_ or mustSendMsgQ_ when this runs, so that the cap
// check counts it.
void NetworkCore::Keep(const NetEvent& ev) {
    const NetEventPtr copy = ev.Clone();
    copy->IfNeedSetAsMustSend();
    kept.Invoke(*copy);
    DropStatisticsOverCap();
}

// The cap counts parked requests and those on their way, but only parked ones can be dropped. With
// a cap of 10, 8 parked and 4 on their way, the two oldest parked statistics go. If fewer are
// found, the queue stays over the cap.
void NetworkCore::DropStatisticsOverCap() {
    // Once a look has found none, none is looked for until one is parked: a queue of paid
    // requests over the cap would otherwise be searched at every new one.
    if (!statisticsMayBeParked_) return;
    const auto unsent = [this] { return mustSendMsgQ_.size() + onTheirWay_.size(); };
    bool skipped = false;
    auto parked = mustSendMsgQ_.begin();
    for (; parked != mustSendMsgQ_.end() &&
           unsent() > static_cast<std::size_t>(NetworkDefines::mustSendMaxUnsent);) {
        // The flush's request may be on its way.
        const bool inFlight = isSyncingOfflineData_ && parked == mustSendMsgQ_.begin();
        if (inFlight || !IsStatistic(*parked->second)) {
            skipped = skipped || inFlight;
            ++parked;
            continue;
        }
        const int number = parked->first;
        rt::LogError("Too many requests wait for the server: {0} {1} is dropped",
                     parked->second->ClassName(), number);
        parked = mustSendMsgQ_.erase(parked);
        letGo.Invoke(number);
    }
    // Reaching the end means that no statistic is left, except perhaps the skipped one in flight.
    // If the loop stopped because the cap was met, the rest was not looked at and the flag stays
    // set.
    if (parked == mustSendMsgQ_.end()) statisticsMayBeParked_ = skipped;
}

// Comparing with the oldest parked number is enough, as the map is sorted: with 5 parked, a new
// request 9 waits. The flush's own requests are exempt, or they would wait for themselves.
bool NetworkCore::MustWaitForParked(const NetEvent& ev) const {
    return ev.isMustSend && !ev.isFromFailedCache && !mustSendMsgQ_.empty() &&
           mustSendMsgQ_.begin()->first < ev.messageIdx;
}

void NetworkCore::EndJourney(const NetEvent& ev) {
    // Left in the files, its copy would be delivered again in the next run.
    if (ev.isMustSend && onTheirWay_.erase(ev.messageIdx)) letGo.Invoke(ev.messageIdx);
}

void NetworkCore::EnqueueFailedMessage(const NetEventPtr& ev) {
    // A request that was on its way was stored when it was numbered, so `kept` is not raised for
    // it again. The total is unchanged by the move, but a statistic can be dropped now that it is
    // parked.
    const bool wasKept = onTheirWay_.erase(ev->messageIdx) > 0;
    RaiseCounter(ev->messageIdx);  // A number is never given twice.
    if (!mustSendMsgQ_.emplace(ev->messageIdx, ev).second) return;
    statisticsMayBeParked_ = statisticsMayBeParked_ || IsStatistic(*ev);
    if (wasKept) {
        DropStatisticsOverCap();
    } else {
        Keep(*ev);
    }
}

void NetworkCore::RemoveFromTheMustSendMsgQ(int messageIdx) {
    // Cleared even when the number is not found, so that the flush can go on to the next request.
    isSyncingOfflineData_ = false;
    if (mustSendMsgQ_.erase(messageIdx)) {
        letGo.Invoke(messageIdx);
    } else {
        LogNotParked(messageIdx);
    }
}

// Needs ev.errorMessage to be set. Emptying the account id of the oldest request makes
// CheckAccountMissing close CanFlush until TakeDeviceAnswer brings an id.
bool NetworkCore::HoldForNextAccount(NetEvent& ev) {
    if (!ev.isFromFailedCache || ev.errorMessage->error != Enum_NetErrorCode::UnauthorizedError) {
        return false;
    }
    // Only once a run, or a request that the server will never take would undo every login.
    if (!heldForNextAccount_.insert(ev.messageIdx).second) return false;
    ev.vl_uid.clear();
    CheckAccountMissing();
    unsentChanged.Invoke();
    return true;
}

void NetworkCore::Discard(const NetEvent& ev) {
    const NetErrorMessage& error = *ev.errorMessage;
    myLog_.LogError("메시지 버림: {0} {1}", error.error, error.error_name);
    if (ev.isFromFailedCache) {
        RemoveFromTheMustSendMsgQ(ev.messageIdx);
    } else {
        // Not the flush's own request, which may be in flight and would be sent a second time.
        LogNotParked(ev.messageIdx);
    }
}

void NetworkCore::ClearUnsentMessages() {
    // The counter stays: a number given out once is never given to another request.
    std::erase_if(mustSendMsgQ_,
                  [](const RequestMap::value_type& parked) { return IsStatistic(*parked.second); });
    unsentChanged.Invoke();
}

void NetworkCore::UpdateVL_UIDForUnsentMessages(const std::string& vl_uid) {
    for (const auto& [number, request] : mustSendMsgQ_) request->vl_uid = vl_uid;
    unsentChanged.Invoke();
}

// The flush goes in number order, so only the oldest request decides. The result is stored for
// CanFlush, so this has to run again whenever the oldest request or its account id may have
// changed.
bool NetworkCore::CheckAccountMissing() {
    isAccountMissing_ = !mustSendMsgQ_.empty() && mustSendMsgQ_.begin()->second->vl_uid.empty();
    return isAccountMissing_;
}

// When this is false, UpdateNetwork does not hold back a new must-send request that has older ones
// parked before it: it gives the request up, which parks it behind them.
bool NetworkCore::CanFlush() const {
    return !mustSendMsgQ_.empty() && !holdMustSend && !isAccountMissing_ && !IsOffline() &&
           continuousSendFailCount_ < NetworkDefines::NET_CONTINUS_FAIL_COUNT_MAX;
}

bool NetworkCore::TryFlushMustSendMsgQ() {
    // Past the failure limit, SendPing acts as a throttle that lets one attempt through per
    // interval.
    if (IsOffline() || (IsServerNotResponding() && !SendPing())) return false;
    if (isSyncingOfflineData_ || holdMustSend || mustSendMsgQ_.empty()) return false;

    // The request stays parked while it is sent, and leaves the map only once it is answered or
    // discarded.
    const NetEventPtr oldest = mustSendMsgQ_.begin()->second;
    if (isOnDisk && !isOnDisk(*oldest)) return false;
    // This is the first number the counter gives out. Without an account id, the device asks for
    // one first, and a later flush sends the request itself.
    if (oldest->messageIdx == NetworkDefines::NET_StartIndex + 1 && oldest->vl_uid.empty()) {
        AuthenticateDevice({this, &NetworkCore::OnGetNewVLUID});
    } else {
        // Set before sending, because the completion is what clears it.
        isSyncingOfflineData_ = true;
        SendToServer(oldest);
    }
    return true;
}

void NetworkCore::AuthenticateDevice(rt::Delegate<const std::string&> onAnswer) {
    isSyncingOfflineData_ = true;
    NetworkMessageFunctions::Net_AuthDevice(std::move(onAnswer));
}

// An empty answer changes no id, but the account check at the end still runs and decides whether
// CanFlush may open.
void NetworkCore::TakeDeviceAnswer(const std::string& answer) {
    if (answer == kKnownDevice) {
        // Requests made before there was an account keep their places, for the account that the
        // login brings, or has brought.
        if (const std::string known = DataManager::GetVLUID(); !known.empty()) {
            for (const auto& [number, request] : mustSendMsgQ_) {
                // Requests that carry an id already keep it, unlike in
                // UpdateVL_UIDForUnsentMessages, which overwrites the id of every parked request.
                if (request->vl_uid.empty()) request->vl_uid = known;
            }
            unsentChanged.Invoke();
        }
    } else if (!answer.empty()) {
        // The server hands this id out only once, so it goes to the disk at once.
        if (DataManager::HasUserInfo()) {
            DataManager::UserInfo().SetVLUID(answer);
            DataManager::UserInfo().SaveDataToTextFile();
        }
        UpdateVL_UIDForUnsentMessages(answer);
    }
    CheckAccountMissing();
}

void NetworkCore::OnGetNewVLUID(const std::string& answer) {
    // Runs before the restart, so the parked requests take the player's id while the current user
    // data is still in place.
    TakeDeviceAnswer(answer);
    if (answer == kKnownDevice) RestartGame();
}

bool NetworkCore::SendPing() {
    const double now = rt::Clock::Current().realTimeSinceStartup();
    // A refused call leaves the stored time alone, so frequent calls cannot push the next opening
    // back. After an opening at 100 s, a call at 103 s is refused and one at 105 s passes.
    if (now - fnLastPingSent_ < kPingInterval - rt::kTimeTolerance) return false;
    fnLastPingSent_ = now;
    return true;
}

}  // namespace lark
