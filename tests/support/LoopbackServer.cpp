/*
 * Serves scripted replies over HTTP or HTTPS on loopback, and reserves ports that never answer.
 * The constructor binds, starts the listener thread and returns once the server runs. From then on
 * each GET or POST goes through Answer, which gets its reply from TakeReply and writes it out.
 * Tests steer the replies from their own thread, so the script, the responder, the release count
 * and the recorded requests are shared under one mutex.
 */
#include "tests/support/LoopbackServer.h"

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "tests/support/TempFolder.h"
#include "tests/support/TestCertificates.h"

namespace lark::test {
namespace {

constexpr const char* kHost = "127.0.0.1";
// A client only moves when its test pumps it, which a busy machine can delay for long.
constexpr int kPatienceSeconds = 60;

std::string AddressOf(Scheme scheme, int port) {
    return std::string(scheme == Scheme::Https ? "https://" : "http://") + kHost + ":" +
           std::to_string(port) + "/";
}

}  // namespace

struct LoopbackServer::Impl {
    // Records the request before choosing a reply, so a test can find a held request in requests()
    // before it calls Release. With one scripted reply and a responder set, the first request
    // empties the script and the second reaches the responder.
    Reply TakeReply(const httplib::Request& request) {
        std::unique_lock lock(mutex);
        requests.push_back({request.method,
                            request.path,
                            {request.headers.begin(), request.headers.end()},
                            request.body});
        Reply reply = defaultReply;
        if (!script.empty()) {
            reply = script.front();
            script.pop_front();
        } else if (responder) {
            // Runs with the mutex held, so a responder that calls Script, Release or requests() on
            // this server would deadlock.
            reply = responder(requests.back());
        }
        if (reply.delivery == Delivery::Held) {
            // Waiting gives up the mutex, so other requests are still answered. Releases are
            // counted, so an early one is not lost: it raises the count to 1, and the next held
            // reply passes at once and takes it back to 0.
            released.wait(lock, [this] { return releases > 0 || stopping; });
            --releases;
        }
        return reply;
    }

    void Answer(const httplib::Request& request, httplib::Response& response) {
        const Reply reply = TakeReply(request);
        if (reply.delay.count() > 0) std::this_thread::sleep_for(reply.delay);
        response.status = reply.status;
        if (!reply.location.empty()) response.set_header("Location", reply.location);
        for (const auto& [name, value] : reply.headers) response.set_header(name, value);
        if (reply.delivery == Delivery::CutOff) {
            // Promises a body of one byte and then fails to provide it, so the client gets the
            // status and headers but no complete body.
            response.set_content_provider(1, "application/json",
                                          [](size_t, size_t, httplib::DataSink&) { return false; });
        } else {
            response.set_content(reply.body, "application/json");
        }
    }

    TempFolder folder;
    std::filesystem::path caFile;
    std::string address;
    std::unique_ptr<httplib::Server> server;
    std::thread listener;

    std::mutex mutex;  // Guards everything below.
    std::condition_variable released;
    std::vector<Request> requests;
    std::deque<Reply> script;
    Reply defaultReply{404};
    Responder responder;
    int releases = 0;
    bool stopping = false;
};

LoopbackServer::LoopbackServer(Scheme scheme, const std::string& certifiedFor,
                               const std::string& commonName)
    : impl_(std::make_unique<Impl>()) {
    if (scheme == Scheme::Https) {
        const TestCertificates files(impl_->folder.path(), certifiedFor, commonName);
        impl_->caFile = files.authority;
        impl_->server =
            std::make_unique<httplib::SSLServer>(files.server.c_str(), files.serverKey.c_str());
    } else {
        impl_->server = std::make_unique<httplib::Server>();
    }

    httplib::Server& server = *impl_->server;
    const auto answer = std::bind_front(&Impl::Answer, impl_.get());
    server.Get(".*", answer).Post(".*", answer);
    // A connection per request: on a reused one, libcurl repeats a failed request by itself.
    server.set_keep_alive_max_count(1).set_tcp_nodelay(true);
    server.set_keep_alive_timeout(kPatienceSeconds).set_read_timeout(kPatienceSeconds);
    // The default options share the port, with the servers of tests running beside this one too.
    server.set_socket_options([](socket_t) {});

    const int port = server.bind_to_any_port(kHost);
    if (port < 0) throw std::runtime_error("Cannot start the loopback server");
    impl_->address = AddressOf(scheme, port);
    impl_->listener = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();  // An earlier stop would be lost.
}

LoopbackServer::~LoopbackServer() {
    {
        // Set under the mutex so that a handler between its check and its wait cannot miss the
        // wake-up. Held replies must be woken before the join, which waits for handlers still
        // running.
        const std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->released.notify_all();
    impl_->server->stop();
    impl_->listener.join();
}

const std::string& LoopbackServer::address() const {
    return impl_->address;
}

const std::filesystem::path& LoopbackServer::caFile() const {
    return impl_->caFile;
}

void LoopbackServer::Script(const std::vector<Reply>& replies) {
    const std::lock_guard lock(impl_->mutex);
    // Appends, so replies left from an earlier call are served first.
    impl_->script.insert(impl_->script.end(), replies.begin(), replies.end());
}

void LoopbackServer::SetDefaultReply(Reply reply) {
    const std::lock_guard lock(impl_->mutex);
    impl_->defaultReply = std::move(reply);
}

void LoopbackServer::SetResponder(Responder responder) {
    const std::lock_guard lock(impl_->mutex);
    impl_->responder = std::move(responder);
}

void LoopbackServer::Release() {
    const std::lock_guard lock(impl_->mutex);
    ++impl_->releases;
    impl_->released.notify_all();
}

std::vector<LoopbackServer::Request> LoopbackServer::requests() const {
    const std::lock_guard lock(impl_->mutex);
    return impl_->requests;
}

// Binding to port 0 lets the system choose a free port, which getsockname writes back into
// `local`. The socket stays open as long as the object, which keeps the port taken. Bound but not
// listening, it refuses connections; listening without an accept, it lets TCP connect while
// nothing answers the TLS handshake.
DeadPort::DeadPort(Kind kind) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in local{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof local;
    auto* generic = reinterpret_cast<sockaddr*>(&local);
    if (::bind(socket_, generic, size) != 0 || ::getsockname(socket_, generic, &size) != 0 ||
        (kind == Kind::Silent && ::listen(socket_, SOMAXCONN) != 0)) {
        throw std::runtime_error("Cannot reserve a loopback port");
    }
    address_ = AddressOf(Scheme::Https, ntohs(local.sin_port));
}

DeadPort::~DeadPort() {
    ::close(socket_);
}

}  // namespace lark::test
