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

int HighestNumber(const RequestMap& requests) {
    return requests.empty() ? 0 : requests.rbegin()->first;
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
    if (!requestText.empty()) {
        for (const auto& stored : MustSendQueueData::ToDic(requestText, typeText)) {
            if (!onTheirWay_.contains(stored.first)) mustSendMsgQ_.insert(stored);
        }
    }
    indexer_ = std::max(indexer_, HighestNumber(mustSendMsgQ_));
    if (!mustSendMsgQ_.empty()) vl_uid = mustSendMsgQ_.begin()->second->vl_uid;
    return GetFailedMsgQSize();
}

RequestMap NetworkCore::CheckAndSaveUnsentMessages() {
    RequestMap unsent = mustSendMsgQ_;
    for (const auto& [number, request] : onTheirWay_) {
        const NetEventPtr copy = request->Clone();
        copy->IfNeedSetAsMustSend();
        unsent.emplace(number, copy);
    }
    lastSavedOnItsWay_ = HighestNumber(onTheirWay_);
    return unsent;
}

void NetworkCore::EndJourney(const NetEvent& ev) {
    // Left in the files, its copy would be delivered again in the next run.
    if (ev.isMustSend && onTheirWay_.erase(ev.messageIdx) && ev.messageIdx <= lastSavedOnItsWay_) {
        unsentChanged.Invoke();
    }
}

void NetworkCore::EnqueueFailedMessage(const NetEventPtr& ev) {
    onTheirWay_.erase(ev->messageIdx);
    if (mustSendMsgQ_.emplace(ev->messageIdx, ev).second) unsentChanged.Invoke();
}

void NetworkCore::RemoveFromTheMustSendMsgQ(int messageIdx) {
    isSyncingOfflineData_ = false;
    if (mustSendMsgQ_.erase(messageIdx)) {
        unsentChanged.Invoke();
    } else {
        LogNotParked(messageIdx);
    }
}

bool NetworkCore::HoldForNextAccount(NetEvent& ev) {
    if (!ev.isFromFailedCache || !ev.As<Net_Purchase_HardCurrency>() ||
        ev.errorMessage->error != Enum_NetErrorCode::UnauthorizedError) {
        return false;
    }
    // Only once, or a purchase that the server will never take would undo every login.
    if (!heldPurchases_.insert(ev.messageIdx).second) return false;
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
    std::erase_if(mustSendMsgQ_, [](const RequestMap::value_type& parked) {
        return !parked.second->As<Net_Purchase_HardCurrency>();
    });
    indexer_ = std::max(
        {NetworkDefines::NET_StartIndex, HighestNumber(mustSendMsgQ_), HighestNumber(onTheirWay_)});
    unsentChanged.Invoke();
}

void NetworkCore::UpdateVL_UIDForUnsentMessages(const std::string& vl_uid) {
    for (const auto& [number, request] : mustSendMsgQ_) request->vl_uid = vl_uid;
    unsentChanged.Invoke();
}

bool NetworkCore::CheckAccountMissing() {
    isAccountMissing_ = !mustSendMsgQ_.empty() && mustSendMsgQ_.begin()->second->vl_uid.empty();
    return isAccountMissing_;
}

bool NetworkCore::CanFlush() const {
    return !mustSendMsgQ_.empty() && !isAccountMissing_ && !IsOffline() &&
           continuousSendFailCount_ < NetworkDefines::NET_CONTINUS_FAIL_COUNT_MAX;
}

bool NetworkCore::TryFlushMustSendMsgQ() {
    if (IsOffline() || (IsServerNotResponding() && !SendPing())) return false;
    if (isSyncingOfflineData_ || mustSendMsgQ_.empty()) return false;

    const NetEventPtr oldest = mustSendMsgQ_.begin()->second;
    if (oldest->messageIdx == NetworkDefines::NET_StartIndex + 1 && oldest->vl_uid.empty()) {
        AuthenticateDevice({this, &NetworkCore::OnGetNewVLUID});
    } else {
        isSyncingOfflineData_ = true;
        SendToServer(oldest);
    }
    return true;
}

void NetworkCore::AuthenticateDevice(rt::Delegate<const std::string&> onAnswer) {
    isSyncingOfflineData_ = true;
    NetworkMessageFunctions::Net_AuthDevice(std::move(onAnswer));
}

void NetworkCore::TakeDeviceAnswer(const std::string& answer) {
    if (answer == kKnownDevice) {
        ClearUnsentMessages();
        // The purchase checks left belong to the account that the login brings, or has brought.
        if (const std::string known = DataManager::GetVLUID(); !known.empty()) {
            UpdateVL_UIDForUnsentMessages(known);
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
    TakeDeviceAnswer(answer);
    if (answer == kKnownDevice) RestartGame();
}

bool NetworkCore::SendPing() {
    const double now = rt::Clock::Current().realTimeSinceStartup();
    if (now - fnLastPingSent_ < kPingInterval - rt::kTimeTolerance) return false;
    fnLastPingSent_ = now;
    return true;
}

}  // namespace lark
