/*
 * Runs HttpClient against local servers and dead ports. Send() only queues up a request; its
 * callback runs inside Pump(), so a test must keep pumping until the client is idle. The exchange
 * tests run over both HTTP and HTTPS, with the server's own authority handed over in extraCaFile.
 * The rest cover certificate checks, unreachable addresses, and the order of aborts and callbacks.
 */
#include "platform/http/HttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "tests/support/LoopbackServer.h"
#include "tests/support/PumpUntil.h"

namespace lark::test {
namespace {

using namespace std::chrono_literals;
using platform::HttpClient;
using platform::HttpOutcome;
using platform::HttpRequest;
using platform::HttpState;
using Delivery = LoopbackServer::Delivery;

// Makes an asynchronous request look like a plain call: it pumps until the client is idle, and by
// then the callback has filled in result.
HttpOutcome Fetch(const HttpRequest& request) {
    HttpClient client;
    HttpOutcome result;
    client.Send(request, [&](const HttpOutcome& outcome) { result = outcome; });
    EXPECT_TRUE(PumpUntil([&] { client.Pump(); }, [&] { return client.IsIdle(); }));
    return result;
}

// The server signs its certificate with an authority of its own, so over HTTPS the request is
// refused unless that authority's file comes along.
HttpRequest Get(const LoopbackServer& server) {
    return {.url = server.address() + "file", .extraCaFile = server.caFile()};
}

class HttpExchangeTest : public ::testing::TestWithParam<Scheme> {
protected:
    // Built anew for each test and scheme, so scripts and recorded requests do not carry over.
    LoopbackServer server{GetParam()};
};

INSTANTIATE_TEST_SUITE_P(, HttpExchangeTest, ::testing::Values(Scheme::Http, Scheme::Https));

TEST_P(HttpExchangeTest, PostsHeadersAndRawBytes) {
    // The length is spelled out because the text has a null in the middle, where a C string would
    // end. The server's answer adds a "!", so the reply cannot be mistaken for the request's own
    // bytes.
    const std::string bytes("a\0\xff", 3);
    server.Script({{201, bytes + "!"}});
    HttpRequest request = Get(server);
    request.method = platform::HttpMethod::Post;
    request.headers = {"Content-Type: application/json"};
    request.body = bytes;

    const HttpOutcome outcome = Fetch(request);

    ASSERT_EQ(outcome.state, HttpState::Finished) << outcome.error;
    EXPECT_TRUE(outcome.response->IsSuccess());
    EXPECT_EQ(outcome.response->body, bytes + "!");
    const LoopbackServer::Request seen = server.requests().at(0);
    EXPECT_EQ(seen.method + " " + seen.path, "POST /file");
    EXPECT_EQ(seen.headers.at("Content-Type"), "application/json");
    EXPECT_EQ(seen.body, bytes);
}

TEST_P(HttpExchangeTest, ARedirectIsAResponseLikeAnyOther) {
    server.Script({{.status = 302, .location = server.address() + "elsewhere"}});

    const platform::HttpResponse response = Fetch(Get(server)).response.value();

    EXPECT_EQ(response.status, 302);
    EXPECT_EQ(response.message, "Found");
    EXPECT_FALSE(response.IsSuccess());
    // One recorded request shows that the client did not follow the Location header; that is left
    // to the caller.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "GET");
}

TEST_P(HttpExchangeTest, TheReplyCarriesItsHeadersByLowercaseName) {
    server.Script({{.status = 200,
                    .body = "x",
                    .headers = {{"ETag", "\"v1\""}, {"Last-Modified", " Tue, 29 Dec 2026 "}}}});

    const platform::HttpResponse response = Fetch(Get(server)).response.value();

    // Names are stored in lowercase and blanks around a value are trimmed. A header that was not
    // sent reads as an empty text.
    EXPECT_EQ(response.Header("etag"), "\"v1\"");
    EXPECT_EQ(response.Header("last-modified"), "Tue, 29 Dec 2026");
    EXPECT_EQ(response.Header("x-missing"), "");
}

TEST_P(HttpExchangeTest, ACutOrOverlongBodyIsAnErrorAndNoResponse) {
    // With a limit of 4 bytes, the cut reply fails, five bytes fail, and exactly four pass, so the
    // limit itself is allowed.
    server.Script({{.delivery = Delivery::CutOff}, {200, "12345"}, {200, "1234"}});
    HttpRequest request = Get(server);
    request.maxResponseSize = 4;

    for (const HttpState expected : {HttpState::Error, HttpState::Error, HttpState::Finished}) {
        const HttpOutcome outcome = Fetch(request);
        EXPECT_EQ(outcome.state, expected);
        // Exactly one of the two is there: a response without an error text, or an error text
        // without a response, never a partial body.
        EXPECT_EQ(outcome.response.has_value(), outcome.error.empty());
    }
}

TEST_P(HttpExchangeTest, AStallIsATimeOutOfTheExchangeNotOfTheConnection) {
    server.SetDefaultReply({.delivery = Delivery::Held});
    HttpRequest request = Get(server);
    HttpState state = HttpState::ConnectionTimedOut;
    // On a busy machine a short time-out may well end before the connection stands.
    for (request.timeout = 50ms; state == HttpState::ConnectionTimedOut && request.timeout < 20s;
         request.timeout *= 2) {
        state = Fetch(request).state;
    }
    EXPECT_EQ(state, HttpState::TimedOut);
}

TEST_P(HttpExchangeTest, AProxyInTheEnvironmentDoesNotDivertLoopbackRequests) {
    // Nothing listens at the proxy's port, so a request sent through it would fail; finishing
    // proves that the client went to the server directly.
    const DeadPort proxy(DeadPort::Kind::Refusing);
    ::setenv("all_proxy", proxy.address().c_str(), 1);
    const HttpOutcome outcome = Fetch(Get(server));
    ::unsetenv("all_proxy");
    EXPECT_EQ(outcome.state, HttpState::Finished) << outcome.error;
}

TEST(HttpClientTest, SendsNothingToAServerItCannotVerify) {
    const LoopbackServer unknownAuthority(Scheme::Https);
    const LoopbackServer wrongName(Scheme::Https, "DNS:example.test");

    // No extraCaFile here, so the certificate's authority is unknown. In the next line the
    // authority is known, but the certificate is made out to another name.
    EXPECT_EQ(Fetch({.url = unknownAuthority.address()}).state, HttpState::Error);
    EXPECT_EQ(Fetch(Get(wrongName)).state, HttpState::Error);

    // Both servers saw no request at all: the check comes before any path, header or body is sent.
    EXPECT_TRUE(unknownAuthority.requests().empty());
    EXPECT_TRUE(wrongName.requests().empty());
}

// Any certificate its authority signs may carry a common name: only the alternative names count.
TEST(HttpClientTest, SendsNothingToAServerNamedOnlyInItsCertificatesCommonName) {
    const struct {
        const char *alternativeName, *commonName, *host;
        bool verified;
    } cases[] = {
        {"IP:127.0.0.1", "127.0.0.1", "127.0.0.1", true},
        {"DNS:localhost", "localhost", "localhost", true},
        {"", "127.0.0.1", "127.0.0.1", false},
        {"", "localhost", "localhost", false},
        {"DNS:example.test", "127.0.0.1", "127.0.0.1", false},
    };
    for (const auto& [alternativeName, commonName, host, verified] : cases) {
        LoopbackServer server(Scheme::Https, alternativeName, commonName);
        server.Script({{200, "ok"}});
        HttpRequest request = Get(server);
        const std::string_view address = "127.0.0.1";
        // The certificate is compared with the host as written in the URL, so localhost has to
        // replace the numeric address even though both lead to the same server.
        request.url.replace(request.url.find(address), address.size(), host);

        const HttpOutcome outcome = Fetch(request);

        SCOPED_TRACE(std::string(alternativeName) + " " + commonName);
        if (verified) {
            EXPECT_EQ(outcome.state, HttpState::Finished) << outcome.error;
            continue;
        }
        EXPECT_EQ(outcome.state, HttpState::Error);
        // Shows that the name caused the refusal; an unknown authority would also end in Error,
        // but with another text.
        EXPECT_THAT(outcome.error, ::testing::HasSubstr("mismatch"));
        EXPECT_TRUE(server.requests().empty());
    }
}

TEST(HttpClientTest, ReportsAddressesThatLeadNowhere) {
    const DeadPort refusing(DeadPort::Kind::Refusing);
    const DeadPort silent(DeadPort::Kind::Silent);

    // The silent port never completes a connection, so the 20 ms for connecting run out. This is a
    // state of its own, unlike the plain Error of a refused port.
    EXPECT_EQ(Fetch({.url = silent.address(), .connectTimeout = 20ms}).state,
              HttpState::ConnectionTimedOut);
    for (const std::string& url : {refusing.address(), std::string("file://" __FILE__), {}}) {
        EXPECT_EQ(Fetch({.url = url}).state, HttpState::Error) << url;
    }
}

TEST(HttpClientTest, CompletesEachRequestOnceAndOnlyInsidePump) {
    const DeadPort silent(DeadPort::Kind::Silent);
    HttpClient client;
    std::vector<HttpState> states;
    const auto record = [&](const HttpOutcome& outcome) { states.push_back(outcome.state); };
    const HttpRequest request{.url = silent.address()};

    // Aborting does not run the callback on the spot; it waits for Pump(). This one throws, to see
    // what becomes of the request behind it.
    client.Abort(client.Send(request, [](const HttpOutcome&) { throw std::runtime_error("x"); }));
    const HttpClient::RequestId second = client.Send(request, record);
    client.Abort(second);
    // The exception passes through Pump() to the caller and ends that round before the second
    // callback, which is kept for the next one.
    EXPECT_THROW(client.Pump(), std::runtime_error);
    EXPECT_TRUE(states.empty());

    client.Pump();
    // The request has already been reported, so aborting it again has no effect and the following
    // Pump() adds no second entry.
    client.Abort(second);
    client.Pump();
    EXPECT_THAT(states, ::testing::ElementsAre(HttpState::Aborted));
    EXPECT_TRUE(client.IsIdle());
}

}  // namespace
}  // namespace lark::test
