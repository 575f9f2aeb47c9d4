/*
 * Runs a game against a loopback server and lets a test restart it, wait for it and see what it
 * sent. The server belongs to the fixture, so its request list outlasts a relaunch, while each
 * launch points the new client at it again. Both waits run one frame per step.
 */
#include "tests/support/ServerTest.h"

#include <algorithm>

#include "data/DataManager.h"
#include "net/NetworkClient.h"
#include "tests/support/PumpUntil.h"

namespace lark::test {

ServerTest::ServerTest(Scheme scheme) : server(scheme) {
    // Set before Launch, so that the client's first request already finds this answer.
    server.SetDefaultReply({200, kAccepted});
    Launch();
    DataManager::UserInfo().SetVLUID(kAccount);
    // Launch sets no account, so a relaunched game depends on the one saved here.
    DataManager::UserInfo().SaveDataToTextFile();
}

ServerTest::~ServerTest() {
    Restart();  // Closes the client's connections, for which the server would wait.
}

NetworkClient& ServerTest::Client() {
    return *NetworkClient::Instance();
}

NetworkCore& ServerTest::Core() {
    return Client().networkCore();
}

void ServerTest::Launch() {
    NetworkDefines::NET_SERVER_ADDR = server.address();
    NetworkDefines::extraCaFile = server.caFile();
    // These run on the wall clock: on a busy machine only a test that shortens them may meet them.
    NetworkDefines::connectionTimeout = NetworkDefines::timeout = std::chrono::minutes(5);
    DataManager::Instance()->InitAllData();
    Client().StartNetworkThread();
}

void ServerTest::Relaunch() {
    Restart();
    Launch();
}

void ServerTest::AwaitRequests(std::size_t count) {
    // A wait that runs out marks the test as failed but still returns. Earlier requests count:
    // after three, waiting for one more takes 4.
    EXPECT_TRUE(
        PumpUntil([&] { RunFrames(1); }, [&] { return server.requests().size() >= count; }));
}

void ServerTest::Settle() {
    EXPECT_TRUE(PumpUntil([&] { RunFrames(1); },
                          [&] { return Core().IsIdle() && !Client().IsSyncingOfflineData(); }));
}

std::vector<std::string> ServerTest::Received() const {
    struct Numbered {
        int messageIdx = -1;
        void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, messageIdx); }
    };

    std::vector<std::string> lines;
    for (const LoopbackServer::Request& request : server.requests()) {
        const int number = platform::json::Read<Numbered>(request.body)->messageIdx;
        lines.push_back(rt::Format("{0} {1}", request.path, number));
    }
    return lines;
}

int ServerTest::TakeErrorsWith(std::string_view text) {
    // Lines without the text are taken too, so they no longer fail the test.
    return static_cast<int>(std::ranges::count_if(
        TakeErrors(), [text](const std::string& line) { return line.find(text) != line.npos; }));
}

}  // namespace lark::test
