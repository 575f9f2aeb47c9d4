#include "net/NetworkClient.h"

#include "net/MustSendFiles.h"

namespace lark {
namespace {

constexpr float kSendInterval = 0.01f;

bool HoldsExactly(const std::string& requestText, int count) {
    const auto stored = platform::json::Read<TestJSon>(requestText);
    return stored && std::ssize(stored->eventList) == count;
}

}  // namespace

NetworkClient::NetworkClient() {
    // Ahead of everything else, or a new request could take a stored one's number, and a save its
    // place.
    LoadUnsentMessages();
    networkCore_.unsentChanged.Add({this, &NetworkClient::SaveUnsentMessagesToFile});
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
    // What could not be read is kept, for the next save would wipe it out.
    if (!HoldsExactly(files.requestText, count) && MustSendFiles::SetAside()) {
        SaveUnsentMessagesToFile();
    }
}

void NetworkClient::SaveUnsentMessagesToFile() {
    TestJSon types;
    std::string requestText = networkCore_.GetUnsentQueueData(types.eventList);
    MustSendFiles{std::move(requestText), platform::json::Write(types)}.Save();
}

void NetworkClient::OnApplicationFocus(bool focused) {
    if (!focused) SaveUnsentMessagesToFile();
}

void NetworkClient::OnApplicationQuit() {
    Singleton::OnApplicationQuit();
    SaveUnsentMessagesToFile();
}

}  // namespace lark
