#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post };

// This client ends a request in one of the last five; a phone's may also report the first three.
enum class HttpState {
    Initial,
    Queued,
    Processing,
    Finished,  // A response arrived, whatever its status.
    Error,
    Aborted,
    ConnectionTimedOut,
    TimedOut,
};

std::string_view NameOf(HttpState state);

// Whether the address's host is this machine.
bool IsLoopback(const std::string& url);

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;                   // "http" or "https".
    std::vector<std::string> headers;  // "Name: value".
    std::string body;
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(10);
    std::chrono::milliseconds timeout = std::chrono::seconds(20);  // For the whole exchange.
    std::filesystem::path extraCaFile;       // Trusted besides the system's certificate folder.
    std::size_t maxResponseSize = 64 << 20;  // A longer body is an error.
};

struct HttpResponse {
    int status = 0;
    std::string message;  // "Not Found"; HTTP/2 has none.
    std::string body;
    // The final reply's headers by lowercase name, values without the spaces around them; a
    // header that comes more than once keeps its last value.
    std::map<std::string, std::string> headers;

    // The header's value, or empty. `name` in lowercase.
    std::string Header(std::string_view name) const {
        const auto found = headers.find(std::string(name));
        return found == headers.end() ? std::string() : found->second;
    }

    bool IsSuccess() const { return (status >= 200 && status <= 299) || status == 304; }
};

struct HttpOutcome {
    HttpState state = HttpState::Initial;
    std::optional<HttpResponse> response;  // Only when Finished.
    std::string error;                     // Why there is no response.
};

// Runs any number of requests side by side without blocking: they advance, and their completions
// are called, only inside Pump. Certificates are always verified, the host only against their
// alternative names (never a common name), and redirects never followed.
// Destroying the client drops the requests under way without a call.
class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Completion = std::function<void(const HttpOutcome&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    RequestId Send(const HttpRequest& request, Completion completion);
    // The request completes as Aborted, unless it has ended already.
    void Abort(RequestId id);

    // A completion may send and abort. If one throws, the others are called by the next Pump.
    void Pump();
    bool IsIdle() const { return transfers_.empty(); }

private:
    class Transfer;

    void* multi_ = nullptr;  // libcurl's handle, made for the first request.
    RequestId lastId_ = 0;
    std::map<RequestId, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace platform
