#include "net/NetworkCore.h"

#include "data/DataManager.h"
#include "data/GlobalFunctions.h"
#include "framework/popup/ErrorPopup.h"
#include "framework/popup/PopupLibrary.h"
#include "framework/popup/PopupManager.h"
#include "framework/scene/SceneController.h"
#include "net/SafeText.h"
#include "runtime/core/Static.h"
#include "runtime/time/Clock.h"
#include "runtime/time/Timer.h"

namespace lark {
namespace {

using platform::HttpState;

// Set when the server refuses the device again after the restart that a refusal brought: the run
// then plays as it does offline, and the next start asks again.
bool& serverRefusesThisRun = rt::Static<bool>(false);

bool HasServer() {
    return !NetworkDefines::NET_SERVER_ADDR.empty() && !serverRefusesThisRun;
}

// Nobody waits for a ping: it does not count as in flight, and its outcome goes nowhere. The flush
// does wait for a parked request, whatever type its file gave it.
bool IsPing(const NetEvent& ev) {
    return ev.messageType == Enum_NetMessageType::ping && !ev.isFromFailedCache;
}

// A proxy's or captive portal's page may come with a success status too: only an object is the
// game server's answer.
bool IsGameReply(std::string_view body) {
    struct AnyObject {
        void MapFields(platform::json::Fields&) {}
    };
    return !body.empty() && static_cast<bool>(platform::json::Read<AnyObject>(body));
}

bool StatesResult(std::string_view body) {
    struct Verdict {
        std::optional<bool> result;
        void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, result); }
    };
    const auto verdict = platform::json::Read<Verdict>(body);
    return verdict && verdict->result.has_value();
}

std::optional<NetErrorMessage> ReadError(const platform::HttpOutcome& outcome, const NetEvent& ev) {
    if (outcome.response && outcome.response->body.empty()) return std::nullopt;
    const std::string_view body = outcome.response ? outcome.response->body : std::string_view();

    NetErrorMessage error;
    // A member of the wrong type leaves the rest at their defaults.
    std::ignore = platform::json::ReadInto(body, error);
    // Gateways answer in JSON too, and their outage must not pass for the game server's rejection.
    if (error.error == Enum_NetErrorCode::Ok && !StatesResult(body)) {
        return NetErrorMessage{.result = true, .error = Enum_NetErrorCode::JsonParseFailed};
    }
    error.error_name = SafeText(std::move(error.error_name), ev);
    return error;
}

}  // namespace

bool NetworkCore::IsOffline() {
    return !HasServer() || GlobalFunctions::IsOffline();
}

void NetworkCore::EnqueueNetworkMessage(NetEventPtr ev, const std::function<void()>& localEffect) {
    ev->messageIdx = ev->isMustSend ? MustSendMessageIdx() : MessageIndex();
    if (ev->isMustSend) {
        onTheirWay_.emplace(ev->messageIdx, ev);
        Keep(*ev);
    }
    if (localEffect) localEffect();
    sendMsgQ_.push_back(std::move(ev));
}

void NetworkCore::UpdateNetwork() {
    if (isConnectionLostDue_) ShowConnectionLost();
    if (sendMsgQ_.empty() || (sendMsgQ_.front()->isMustSend && nSendRecvCounter_ > 0)) return;
    if (holdMustSend && sendMsgQ_.front()->isMustSend) {
        const NetEventPtr held = std::move(sendMsgQ_.front());
        sendMsgQ_.pop_front();
        return GiveUp(held);
    }
    if (sendMsgQ_.front()->isMustSend && isOnDisk && !isOnDisk(*sendMsgQ_.front())) return;
    if (MustWaitForParked(*sendMsgQ_.front()) && CanFlush()) return flushWanted.Invoke();
    const NetEventPtr head = std::move(sendMsgQ_.front());
    sendMsgQ_.pop_front();
    if (MustWaitForParked(*head)) {
        // The older requests cannot go now, so this one fails as it would offline, and is parked
        // behind them.
        GiveUp(head);
    } else {
        SendToServer(head);
    }
}

void NetworkCore::SendToServer(const NetEventPtr& ev) {
    if (!HasServer()) {
        // Playing without a server is no fault, so the request fails without an error line.
        ++nSendRecvCounter_;
        rt::OnNextFrame(this, [this, ev] {
            --nSendRecvCounter_;
            RetryOrGiveUp(HttpState::Aborted, ev);
        });
        return;
    }
    if (!IsPing(*ev)) ++nSendRecvCounter_;
    SendMessageToServer(ev, NetworkDefines::connectionTimeout, NetworkDefines::timeout);
}

void NetworkCore::SendMessageToServer(const NetEventPtr& ev,
                                      NetworkDefines::Duration connectionTimeout,
                                      NetworkDefines::Duration timeout) {
    const double startTime = rt::Clock::Current().realTimeSinceStartup();
    // The address has two slashes at the joint, as the server has always seen it.
    const platform::HttpRequest request{.method = platform::HttpMethod::Post,
                                        .url = NetworkDefines::NET_SERVER_ADDR + ev->uri,
                                        .headers = {"Content-Type: application/json"},
                                        .body = ev->Json(),
                                        .connectTimeout = connectionTimeout,
                                        .timeout = timeout,
                                        .extraCaFile = NetworkDefines::extraCaFile};
    http_.Send(request, [this, ev, startTime,
                         attempt = ++attemptsPosted_](const platform::HttpOutcome& outcome) {
        finishingAttempt_ = attempt;
        OnRequestFinished(outcome, ev, startTime);
    });
}

void NetworkCore::OnRequestFinished(const platform::HttpOutcome& outcome, const NetEventPtr& ev,
                                    double startTime) {
    if (IsPing(*ev)) return;
    --nSendRecvCounter_;
    completing.Invoke(*ev);
    if (outcome.response && outcome.response->IsSuccess() && IsGameReply(outcome.response->body)) {
        OnSuccessSendMessage(outcome.response->body, ev);
        return;
    }

    LogFailure(outcome, *ev);
    const auto delay = static_cast<float>(rt::Clock::Current().realTimeSinceStartup() - startTime);
    myLog_.LogError("{0} failed to recv message (delay:{1})", ev->ClassName(), delay);
    ev->errorMessage = ReadError(outcome, *ev);
    // A refusal may state what the server holds, such as the balance after NotEnoughCoin.
    if (ev->errorMessage && !ev->errorMessage->result && IsGameReply(outcome.response->body)) {
        refused.Invoke(*ev, outcome.response->body);
    }
    OnFailedSendMessage(outcome.state, ev);
}

void NetworkCore::LogFailure(const platform::HttpOutcome& outcome, const NetEvent& ev) const {
    const std::string type = NameOf(ev.messageType);
    switch (outcome.state) {
        case HttpState::Finished:
            if (outcome.response && !outcome.response->body.empty()) {
                myLog_.LogError("Error : {0}, {1}", SafeText(outcome.response->message, ev),
                                SafeText(outcome.response->body, ev));
            } else {
                myLog_.LogError("Finished but response is null : {0}", type);
            }
            break;
        case HttpState::Error:
            myLog_.LogError("{0} : Error - {1}", type,
                            outcome.error.empty() ? "No Exception" : outcome.error);
            break;
        case HttpState::Aborted:
        case HttpState::ConnectionTimedOut:
            myLog_.LogError("{0} : {1}", NameOf(outcome.state), type);
            break;
        default:
            break;
    }
}

void NetworkCore::OnSuccessSendMessage(const std::string& responseData, const NetEventPtr& ev) {
    continuousSendFailCount_ = 0;
    // What the reply sets is saved before the request leaves the files: a kill in between sends it
    // again, and the server answers a repeated number without acting twice.
    delivered.Invoke(*ev, responseData);
    EndJourney(*ev);
    if (ev->isFromFailedCache) RemoveFromTheMustSendMsgQ(ev->messageIdx);
    if (ev->onSuccess) ev->onSuccess(responseData);
}

void NetworkCore::OnFailedSendMessage(HttpState state, const NetEventPtr& ev) {
    myLog_.LogError("OnFailedSendMessage : {0}, {1}", NameOf(state), ev->ClassName());
    if (const std::optional<NetErrorMessage>& error = ev->errorMessage) {
        const bool isFatal = !CheckErrorCode(error->error);
        if (isFatal && !ev->isFromFailedCache) {
            EndJourney(*ev);
            DoFitalErrorAction(*error);
            return;
        }
        // A refusal of the account says nothing of the request: it waits for an account, in this
        // run or the next.
        const bool isUnauthorised = error->error == Enum_NetErrorCode::UnauthorizedError;
        if (isUnauthorised) {
            HoldForNextAccount(*ev);
        } else if (isFatal || !error->result) {
            Discard(*ev);
        }
    }
    RetryOrGiveUp(state, ev);
}

bool NetworkCore::CheckErrorCode(Enum_NetErrorCode code) {
    if (code == Enum_NetErrorCode::UnauthorizedError) OnUnauthorised();
    return code != Enum_NetErrorCode::OrlatError && code != Enum_NetErrorCode::FatalError;
}

void NetworkCore::RetryOrGiveUp(HttpState state, const NetEventPtr& ev) {
    AddFailCount();
    if (ev->isFromFailedCache) {
        isSyncingOfflineData_ = false;  // The flush tries again.
    } else if (IsOffline()) {
        GiveUp(ev);
    } else if (IsNeedToRetry(state, *ev)) {
        myLog_.LogError("try to send message again : {0}", ev->retryCount);
        SendToServer(ev);
    } else {
        GiveUp(ev);
        myLog_.LogError("send message failed : {0}", ev->retryCount);
    }
}

bool NetworkCore::IsNeedToRetry(HttpState state, NetEvent& ev) const {
    switch (state) {
        case HttpState::Error:
        case HttpState::ConnectionTimedOut:
        case HttpState::TimedOut:
            if (ev.retryCount >= NetworkDefines::NET_DEFAULT_RETRY_COUNT) return false;
            ++ev.retryCount;
            return true;
        case HttpState::Initial:
        case HttpState::Processing:
            myLog_.LogError("!!! important !!! IsNeedToRetry error : {0}, {1}", NameOf(state),
                            ev.ClassName());
            return false;
        default:
            return false;
    }
}

void NetworkCore::GiveUp(const NetEventPtr& ev) {
    // A callback that throws must not cost the request its place among the parked.
    if (ev->onFailed) rt::Guarded(ev->onFailed);
    if (ev->IfNeedSetAsMustSend()) EnqueueFailedMessage(ev);
}

void NetworkCore::AddFailCount() {
    ++nSendFailCount_;
    ++continuousSendFailCount_;
}

void NetworkCore::DoFitalErrorAction(const NetErrorMessage& error) const {
    const std::string message = rt::Format("Fatal error: {0} {1}", error.error, error.error_name);
    myLog_.LogError("{0}", message);
    PopupManager& popups = *PopupManager::Instance();
    popups.ClearAll();
    if (auto* popup = popups.ShowPopup<ErrorPopup>(&PopupLibrary::ErrorPopup)) {
        const auto startOver = [] { SceneController::SwitchScene(EnumSceneNames::_0_Init); };
        popup->SetErrorMessage(message, {nullptr, startOver});
    }
}

void NetworkCore::OnUnauthorised() {
    // Requests that left before the restart are refused under the old account: no news.
    if (finishingAttempt_ <= attemptsAtRestart_) return;
    if (!hasRestartedForUnauthorised_) {
        hasRestartedForUnauthorised_ = true;
        attemptsAtRestart_ = attemptsPosted_;
        return RestartGame();
    }
    // Another restart would only bring the same answer, over and over.
    serverRefusesThisRun = true;
    isConnectionLostDue_ = true;
    myLog_.LogError("The server refuses this device again: nothing more is sent in this run");
}

void NetworkCore::ShowConnectionLost() {
    // After a scene switch, the next scene's popups.
    const PopupLibrary* library = PopupLibrary::Instance();
    if (SceneController::IsSwitching() || !library || library->PopUpConnectionLost.empty()) return;
    isConnectionLostDue_ = false;
    PopupManager::Instance()->ShowPopup(&PopupLibrary::PopUpConnectionLost, true);
}

void NetworkCore::RestartGame() {
    ++restartCount_;
    if (!DataManager::HasUserInfo()) return SceneController::ResetAndRestartGame();

    // The login brings the account back, but only this device knows the lives and the statistics.
    const std::shared_ptr<LifeInfo> lives = DataManager::UserInfo().lifeData;
    const UserStatisticInfo statistics = DataManager::StatisticInfo();
    SceneController::ResetAndRestartGame();
    DataManager::UserInfo().lifeData = lives;
    DataManager::StatisticInfo() = statistics;

    // They go into the shipped record of a new player, which the login scene will load.
    DataManager::Instance()->LoadDataFromCache<UserInfoContainer>(
        DefineValues::UserInfoCompression, DefineValues::DEF_UserInfoCacheFileName,
        [](std::shared_ptr<UserInfoContainer> newPlayer) {
            DataManager::Instance()->SetUserDataFromServer(std::move(newPlayer));
            DataManager::UserInfo().SaveDataToTextFile();
        });
}

}  // namespace lark
