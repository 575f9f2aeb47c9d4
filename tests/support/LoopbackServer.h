#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lark::test {

enum class Scheme { Http, Https };

// A real web server on a free port of 127.0.0.1, on threads of its own. It records every request
// and answers from a script. Wait for it with PumpUntil.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> headers;
        std::string body;
    };

    enum class Delivery {
        AtOnce,
        Held,    // Until Release: a slow reply, or a stall.
        CutOff,  // The connection closes ahead of the body.
    };

    struct Reply {
        int status = 200;
        std::string body;
        Delivery delivery = Delivery::AtOnce;
        std::string location;
        std::chrono::milliseconds delay{0};  // Before the answer, without holding up the others.
        std::map<std::string, std::string> headers;
    };

    // `certifiedFor` and `commonName` name whom the HTTPS server's certificate is for.
    explicit LoopbackServer(Scheme scheme = Scheme::Http,
                            const std::string& certifiedFor = "IP:127.0.0.1",
                            const std::string& commonName = "Test server");
    // Waits for open connections, so end a client with requests under way first.
    ~LoopbackServer();

    // "https://127.0.0.1:<port>/".
    const std::string& address() const;
    // The authority that a client must trust; empty for plain HTTP.
    const std::filesystem::path& caFile() const;

    // Makes the replies that the script does not: called on the server's threads, one at a time.
    using Responder = std::function<Reply(const Request&)>;

    // The replies to the next requests, in order. Then the responder's, or the default: at first a
    // 404.
    void Script(const std::vector<Reply>& replies);
    void SetDefaultReply(Reply reply);
    void SetResponder(Responder responder);
    // Lets one held reply go, now or when there is one.
    void Release();

    std::vector<Request> requests() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A port of 127.0.0.1 where no server will ever answer.
class DeadPort {
public:
    enum class Kind {
        Refusing,
        Silent,  // Takes the connection and leaves the client waiting for the TLS handshake.
    };

    explicit DeadPort(Kind kind);
    ~DeadPort();
    DeadPort(const DeadPort&) = delete;
    DeadPort& operator=(const DeadPort&) = delete;

    const std::string& address() const { return address_; }

private:
    int socket_;
    std::string address_;
};

}  // namespace lark::test
