#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/LoopbackServer.h"
#include "tests/support/RuntimeTest.h"

namespace lark {
class NetworkClient;
class NetworkCore;
}  // namespace lark

namespace lark::test {

// A game with the shipped data, the account kAccount and a loopback server, which answers
// {"result":true} unless its script says otherwise. The send loop runs.
class ServerTest : public RuntimeTest {
protected:
    using Delivery = LoopbackServer::Delivery;

    static constexpr const char* kAccount = "player-0001";
    static constexpr const char* kAccepted = R"({"result":true})";

    explicit ServerTest(Scheme scheme = Scheme::Http);
    ~ServerTest() override;

    static NetworkClient& Client();
    static NetworkCore& Core();

    // Kills the game and starts it again on the same files. No frame has run yet.
    void Relaunch();

    // Run frames until the server has had that many requests in all, or until the client has
    // nothing left to send, to wait for or to flush. They fail the test if that never comes.
    void AwaitRequests(std::size_t count);
    void Settle();

    // "//cash/use 15235" for every request the server has had: the path and the request's number.
    std::vector<std::string> Received() const;
    // Takes the error lines and counts those that contain the text.
    int TakeErrorsWith(std::string_view text);

    LoopbackServer server;

private:
    void Launch();
};

}  // namespace lark::test
