/*
 * Runs HTTP requests on libcurl's multi interface, driven only by Pump. Send builds a Transfer,
 * which configures an easy handle and adds it to the shared multi handle; Pump lets libcurl work,
 * turns its finished messages into outcomes, then takes the ended transfers out of the map and
 * calls their completions. A failed setup, an abort and a finished exchange all go through End,
 * where the first outcome stays. libcurl keeps raw pointers into a Transfer, so each one lives at
 * a fixed heap address until its handle is cleaned up.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace platform {
namespace {

// The deleter is a function fixed at compile time, so no function pointer has to be passed or
// stored with the handle.
template <class T, auto Free>
using CurlPtr = std::unique_ptr<T, std::integral_constant<decltype(Free), Free>>;

// "Not Found" out of "HTTP/1.1 404 Not Found\r\n".
std::string_view ReasonOf(std::string_view statusLine) {
    statusLine = statusLine.substr(0, statusLine.find_first_of("\r\n"));
    // The reason follows the second space: here the spaces are at 8 and 12, so it starts at 13.
    // "HTTP/2 200" has no second space and gives an empty reason.
    const std::size_t afterStatus = statusLine.find(' ', statusLine.find(' ') + 1);
    return afterStatus == std::string_view::npos ? "" : statusLine.substr(afterStatus + 1);
}

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// As the address writes it: "[::1]" in brackets. Empty when there is none.
std::string HostOf(const std::string& url) {
    const CurlPtr<CURLU, curl_url_cleanup> parsed(curl_url());
    char* text = nullptr;
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(parsed.get(), CURLUPART_HOST, &text, 0) != CURLUE_OK) {
        return {};
    }
    // The returned string is copied from the buffer before `owned` frees it.
    const CurlPtr<char, curl_free> owned(text);
    return text;
}

// libcurl takes a certificate without alternative names for the host in its common name, which a
// certificate for anything else may carry too. OpenSSL checks the host during the verification
// instead, among the alternative names only; libcurl's own check still follows.
CURLcode CheckAlternativeNamesOnly(CURL* /*easy*/, void* context, void* host) {
    std::string name = *static_cast<const std::string*>(host);
    X509_VERIFY_PARAM* verify = SSL_CTX_get0_param(static_cast<SSL_CTX*>(context));
    X509_VERIFY_PARAM_set_hostflags(verify, X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
    // OpenSSL reads a bare address, so "[::1]" has to become "::1".
    if (name.size() > 2 && name.front() == '[' && name.back() == ']') {
        name = name.substr(1, name.size() - 2);
    }
    // The address form is tried first and refuses anything that is not an IP address; a host name
    // then goes to the second call. An address is thus compared with the certificate's address
    // entries and a name with its DNS entries.
    const bool set = X509_VERIFY_PARAM_set1_ip_asc(verify, name.c_str()) == 1 ||
                     X509_VERIFY_PARAM_set1_host(verify, name.c_str(), name.size()) == 1;
    // An error here makes libcurl give up the connection, so a host that could not be set does not
    // go unchecked.
    return set ? CURLE_OK : CURLE_SSL_CERTPROBLEM;
}

}  // namespace

bool IsLoopback(const std::string& url) {
    const std::string host = HostOf(url);
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

std::string_view NameOf(HttpState state) {
    // The order has to follow HttpState, whose value is the index. A value beyond the table makes
    // at() throw.
    static constexpr std::array kNames{"Initial", "Queued",  "Processing",         "Finished",
                                       "Error",   "Aborted", "ConnectionTimedOut", "TimedOut"};
    return kNames.at(static_cast<std::size_t>(state));
}

// One request, from its start until its completion has been called.
class HttpClient::Transfer {
public:
    Transfer(CURLM* multi, const HttpRequest& request, Completion completion)
        : multi_(multi), maxSize_(request.maxResponseSize), completion_(std::move(completion)) {
        Configure(request);
        // A failed setup only records its outcome. The completion still waits for the next Pump,
        // so Send does not call back into its caller.
        if (setUp_ != CURLE_OK || curl_multi_add_handle(multi_, easy_.get()) != CURLM_OK) {
            End({.state = HttpState::Error, .error = "The request could not be set up"});
        }
    }
    ~Transfer() { Detach(); }

    // Finds the transfer through the pointer that Configure stored with CURLOPT_PRIVATE.
    static Transfer& Of(CURL* easy) {
        void* self = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &self);
        return *static_cast<Transfer*>(self);
    }

    void OnDone(CURLcode code) {
        if (code == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &status);
            response_.status = static_cast<int>(status);
            End({.state = HttpState::Finished, .response = std::move(response_)});
            return;
        }
        // libcurl has one code for both limits, and connected_ tells them apart. With the default
        // limits, no connection after 10 seconds is ConnectionTimedOut; a connection whose reply
        // is incomplete after 20 seconds is TimedOut.
        const HttpState timeOut = connected_ ? HttpState::TimedOut : HttpState::ConnectionTimedOut;
        End({.state = code == CURLE_OPERATION_TIMEDOUT ? timeOut : HttpState::Error,
             .error = error_[0] ? error_.data() : curl_easy_strerror(code)});
    }

    void End(HttpOutcome outcome) {
        // An abort after the exchange has finished, or a second abort, changes nothing.
        if (HasEnded()) return;
        Detach();
        outcome_ = std::move(outcome);
    }
    bool HasEnded() const { return outcome_.has_value(); }

    // Only for a transfer that has ended, as it reads the outcome unchecked. An empty completion
    // is skipped.
    void Complete() const {
        if (completion_) completion_(*outcome_);
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value) {
        // The first failure stays and skips the later options, so the constructor has a single
        // code to check.
        if (setUp_ == CURLE_OK) setUp_ = curl_easy_setopt(easy_.get(), option, value);
    }

    void Configure(const HttpRequest& request) {
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
        Set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
        Set(CURLOPT_NOSIGNAL, 1L);
        if (!request.extraCaFile.empty()) Set(CURLOPT_CAINFO, request.extraCaFile.c_str());
        // A member rather than a local, because the TLS callback reads it during a later Pump,
        // when the request may be gone.
        host_ = HostOf(request.url);
        Set(CURLOPT_SSL_CTX_FUNCTION, &CheckAlternativeNamesOnly);
        Set(CURLOPT_SSL_CTX_DATA, &host_);
        // A proxy named in the environment would reach its own machine instead of this one.
        if (IsLoopback(request.url)) Set(CURLOPT_PROXY, "");

        if (request.method == HttpMethod::Post) {
            // Set ahead of the body: libcurl copies this many bytes. Without the size it would
            // measure the text and stop at the first zero byte.
            Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            Set(CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
        for (const std::string& header : request.headers) {
            // Appending returns the head of the list, so ownership leaves the pointer and comes
            // back with the result.
            headers_.reset(curl_slist_append(headers_.release(), header.c_str()));
        }
        // libcurl does not copy the list, which is why headers_ lives as long as the transfer.
        Set(CURLOPT_HTTPHEADER, headers_.get());

        Set(CURLOPT_ERRORBUFFER, error_.data());
        Set(CURLOPT_PREREQFUNCTION, &OnConnected);
        Set(CURLOPT_HEADERFUNCTION, &OnHeader);
        Set(CURLOPT_WRITEFUNCTION, &OnBody);
        for (const CURLoption context :
             {CURLOPT_PRIVATE, CURLOPT_PREREQDATA, CURLOPT_HEADERDATA, CURLOPT_WRITEDATA}) {
            Set(context, this);
        }
    }

    // Runs again in the destructor after End; libcurl accepts a handle that is already removed.
    void Detach() { curl_multi_remove_handle(multi_, easy_.get()); }

    static int OnConnected(void* self, char*, char*, int, int) {
        static_cast<Transfer*>(self)->connected_ = true;
        return CURL_PREREQFUNC_OK;
    }

    static std::size_t OnHeader(char* data, std::size_t, std::size_t size, void* self) {
        const std::string_view line(data, size);
        HttpResponse& response = static_cast<Transfer*>(self)->response_;
        if (line.starts_with("HTTP/")) {
            // A new reply (after a "100 Continue"): only the last one's headers count.
            response.message = ReasonOf(line);
            response.headers.clear();
        } else if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            // The name ends at the first colon, so a value may hold more of them. "Content-Type:
            // text/html" is stored as "content-type" with "text/html"; the blank line that closes
            // the headers has no colon and is passed over.
            std::string name(line.substr(0, colon));
            std::ranges::transform(name, name.begin(), [](unsigned char c) {
                return static_cast<char>(std::tolower(c));
            });
            response.headers[std::move(name)] = std::string(Trimmed(line.substr(colon + 1)));
        }
        return size;
    }

    static std::size_t OnBody(char* data, std::size_t, std::size_t size, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        // Taking fewer bytes than offered makes libcurl fail the transfer, which ends as Error.
        // With a limit of 10, 8 bytes stored and 3 arriving, none of the 3 is kept.
        if (transfer.response_.body.size() + size > transfer.maxSize_) return 0;
        transfer.response_.body.append(data, size);
        return size;
    }

    CURLM* multi_;
    std::size_t maxSize_;
    Completion completion_;
    std::array<char, CURL_ERROR_SIZE> error_{};
    CurlPtr<curl_slist, curl_slist_free_all> headers_;
    CURLcode setUp_ = CURLE_OK;
    std::string host_;
    bool connected_ = false;
    HttpResponse response_;
    std::optional<HttpOutcome> outcome_;
    // Last, so that it ends ahead of everything it points to.
    CurlPtr<CURL, curl_easy_cleanup> easy_{curl_easy_init()};
};

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // The transfers go first, since each one removes itself from the multi handle, which must
    // still exist then.
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
}

HttpClient::RequestId HttpClient::Send(const HttpRequest& request, Completion completion) {
    [[maybe_unused]] static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (!multi_) multi_ = curl_multi_init();
    // Ids start at 1 and grow, so the map's order is the order of sending.
    transfers_[++lastId_] = std::make_unique<Transfer>(multi_, request, std::move(completion));
    return lastId_;
}

void HttpClient::Abort(RequestId id) {
    if (const auto found = transfers_.find(id); found != transfers_.end()) {
        found->second->End({.state = HttpState::Aborted, .error = "The request was aborted"});
    }
}

void HttpClient::Pump() {
    // Also keeps a null multi_ away from libcurl: before the first Send there are no transfers.
    if (IsIdle()) return;
    int count = 0;
    curl_multi_perform(multi_, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi_, &count)) {
        if (message->msg == CURLMSG_DONE) {
            // Both values are read before OnDone removes the handle, after which the message is no
            // longer valid.
            Transfer::Of(message->easy_handle).OnDone(message->data.result);
        }
    }

    // What the completions send waits for the next Pump, so a retry cannot keep this one going.
    const RequestId newest = lastId_;
    const auto isDue = [newest](const auto& entry) {
        return entry.first <= newest && entry.second->HasEnded();
    };
    while (true) {
        // The search starts over each round because a completion may add transfers or end others.
        const auto due = std::ranges::find_if(transfers_, isDue);
        if (due == transfers_.end()) return;
        // Out of the map before the call: if the completion throws, it is not called again, and an
        // abort of its own id finds nothing. The extracted node keeps the transfer alive until the
        // call returns.
        transfers_.extract(due).mapped()->Complete();
    }
}

}  // namespace platform
