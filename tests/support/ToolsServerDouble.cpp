/*
 * Plays the tools server with two servers in a row. A front HTTP server takes the POSTs, keeps the
 * parts of multipart uploads and passes each request on to the loopback server, whose responder
 * checks it and makes the answer. A fetch keeps its body on the way, while an upload goes on with
 * an empty one, so its parts are known only to the front. Both servers work on threads of their
 * own, so the levels, records and counters are used under one mutex.
 */
#include "tests/support/ToolsServerDouble.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

#include "platform/json/Json.h"

namespace lark::test {
namespace {

using Reply = LoopbackServer::Reply;

constexpr const char* kFetchPath = "/solvanelife/api.php";
constexpr const char* kUploadPath = "/Brambleton/ad__min/level_screenshot_upload.php";

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Only the header's key is lowered, so `name` must be given in lower case. An absent header gives
// an empty string.
std::string HeaderOf(const LoopbackServer::Request& request, const std::string& name) {
    for (const auto& [key, value] : request.headers) {
        if (Lower(key) == name) return value;
    }
    return {};
}

// Undoes form encoding: "a%2Bb+c" becomes "a+b c". A broken escape makes the whole text invalid
// instead of being kept as it stands.
std::optional<std::string> FormDecoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%') {
            // Two characters must follow the '%'. In "%4", i + 2 is 2, which equals the size, so
            // it is refused; "%41" has size 3 and passes.
            if (i + 2 >= text.size()) return std::nullopt;
            const std::string hex(text.substr(i + 1, 2));
            // Checked first because std::stoi would accept a sign or a leading space, and throw on
            // other text.
            if (!std::ranges::all_of(hex, [](unsigned char c) { return std::isxdigit(c); })) {
                return std::nullopt;
            }
            decoded += static_cast<char>(std::stoi(hex, nullptr, 16));
            // Skips the two digits; the loop's own step moves past the last of the three
            // characters.
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// ordered_json keeps the keys in the order of the text, so comparing this list checks their order
// as well as their names.
std::vector<std::string> KeysOf(const nlohmann::ordered_json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// The command's gid and sandbox flag, when it has exactly the shape the game sends.
std::optional<ToolsServerDouble::Fetch> ReadCommand(const std::string& text) {
    // With exceptions off, bad JSON gives a discarded value, which is not an object and so is
    // refused below.
    const auto command = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!command.is_object()) return std::nullopt;
    const std::vector<std::string> keys = KeysOf(command);
    const bool sandbox = keys == std::vector<std::string>{"cmd", "id", "sandbox", "params"};
    if (!sandbox && keys != std::vector<std::string>{"cmd", "id", "params"}) return std::nullopt;
    // The type is checked as well as the value, since 0.0 would compare equal to 0.
    if (command["cmd"] != "get_data" || !command["id"].is_number_integer() || command["id"] != 0) {
        return std::nullopt;
    }
    // The flag is either absent or true; an explicit false is refused.
    if (sandbox && command["sandbox"] != true) return std::nullopt;
    const auto& params = command["params"];
    if (!params.is_object() || KeysOf(params) != std::vector<std::string>{"op", "from", "where"} ||
        params["op"] != "select" || params["from"] != "spec_game") {
        return std::nullopt;
    }
    const auto& where = params["where"];
    if (!where.is_object() || KeysOf(where) != std::vector<std::string>{"gid"} ||
        !where["gid"].is_number_integer()) {
        return std::nullopt;
    }
    return ToolsServerDouble::Fetch{where["gid"].get<int>(), sandbox};
}

}  // namespace

ToolsServerDouble::ToolsServerDouble() {
    // The responder is in place before the front opens, so no forwarded request can miss it.
    server_.SetResponder(
        [this](const LoopbackServer::Request& request) { return Answer(request); });
    StartFront();
}

ToolsServerDouble::~ToolsServerDouble() {
    // Stopping ends the listening loop, without which the join would never return.
    front_->stop();
    frontThread_.join();
}

std::string ToolsServerDouble::address() const {
    return "http://127.0.0.1:" + std::to_string(frontPort_);
}

void ToolsServerDouble::StartFront() {
    front_ = std::make_unique<httplib::Server>();
    const std::string backend = server_.address();
    const int backendPort = std::stoi(backend.substr(backend.rfind(':') + 1));
    // The port is captured by value because the handler outlives this function.
    const auto Forward = [backendPort](const std::string& path, const std::string& body,
                                       const std::string& contentType,
                                       httplib::Response& response) {
        httplib::Client client("127.0.0.1", backendPort);
        client.set_read_timeout(60);
        const auto forwarded = client.Post(path, body, contentType);
        // No reply at all, such as a dropped connection or a read that times out, reaches the game
        // as a 502.
        if (!forwarded) {
            response.status = 502;
            return;
        }
        response.status = forwarded->status;
        for (const auto& [name, value] : forwarded->headers) {
            if (Lower(name) == "location") response.set_header(name, value);
        }
        response.set_content(forwarded->body, "application/json");
    };
    const auto onPost = [this, Forward](const httplib::Request& request,
                                        httplib::Response& response,
                                        const httplib::ContentReader& read) {
        if (request.path == kUploadPath && request.is_multipart_form_data()) {
            Upload upload;
            read(
                [&upload](const httplib::MultipartFormData& header) {
                    upload.push_back({header.name, header.filename, header.content_type, {}});
                    return true;
                },
                [&upload](const char* data, std::size_t size) {
                    // The content of one part can come in several pieces, which are joined on the
                    // part that the header callback added last.
                    upload.back().value.append(data, size);
                    return true;
                });
            const bool named =
                !upload.empty() &&
                std::ranges::none_of(upload, [](const Part& part) { return part.name.empty(); });
            {
                // The lock ends with this block, before Forward. Answer takes the same mutex on
                // another thread while Forward waits for its reply, so holding it longer would
                // deadlock.
                std::scoped_lock lock(mutex_);
                if (named) uploads_.push_back(std::move(upload));
            }
            // The loopback server answers, by its script or else by the status set.
            Forward(named ? kUploadPath : "/unreadable-form", {}, {}, response);
            return;
        }
        std::string body;
        read([&body](const char* data, std::size_t size) {
            body.append(data, size);
            return true;
        });
        // An upload that is not multipart is sent to a path that Answer does not know, so it gets
        // 400 and not the upload's success.
        const std::string path = request.path == kUploadPath ? "/unreadable-form" : request.path;
        Forward(path, body, request.get_header_value("Content-Type"), response);
    };
    front_->Post(".*", onPost);
    front_->Get(
        ".*", [](const httplib::Request&, httplib::Response& response) { response.status = 400; });
    // One request per connection, so that no kept-alive client occupies a server thread between
    // requests.
    front_->set_keep_alive_max_count(1);
    // An empty callback replaces httplib's default address-reuse options.
    front_->set_socket_options([](socket_t) {});
    // Binding here, before the thread starts, makes the port known to address() as soon as the
    // constructor returns.
    frontPort_ = front_->bind_to_any_port("127.0.0.1");
    if (frontPort_ < 0) throw std::runtime_error("Cannot start the tools server's front");
    frontThread_ = std::thread([this] { front_->listen_after_bind(); });
    while (!front_->is_running()) std::this_thread::yield();
}

void ToolsServerDouble::AddLevel(const LevelData& level) {
    std::scoped_lock lock(mutex_);
    // Written out as JSON now, so later changes to `level` have no effect. A second level with the
    // same gid replaces the first.
    levels_[level.gid] = platform::json::Write(level);
}

void ToolsServerDouble::SetUploadStatus(int status) {
    std::scoped_lock lock(mutex_);
    uploadStatus_ = status;
}

std::vector<ToolsServerDouble::Fetch> ToolsServerDouble::fetches() const {
    std::scoped_lock lock(mutex_);
    return fetches_;
}

std::vector<ToolsServerDouble::Upload> ToolsServerDouble::uploads() const {
    std::scoped_lock lock(mutex_);
    return uploads_;
}

int ToolsServerDouble::refused() const {
    std::scoped_lock lock(mutex_);
    return refused_;
}

Reply ToolsServerDouble::Answer(const LoopbackServer::Request& request) {
    std::scoped_lock lock(mutex_);
    // Starts as the refusal, which stands for any other method or path.
    Reply reply{400, R"({"error":"bad request"})"};
    if (request.method == "POST" && request.path == kFetchPath) {
        // Runs with the mutex already held and must not lock it again, as std::mutex is not
        // recursive.
        reply = AnswerFetch(request);
    } else if (request.method == "POST" && request.path == kUploadPath) {
        reply = {uploadStatus_,
                 uploadStatus_ == 200 ? R"({"result":true})" : R"({"error":"failed"})"};
    }
    // An upload status set to 400 is counted here too.
    if (reply.status == 400) ++refused_;
    return reply;
}

Reply ToolsServerDouble::AnswerFetch(const LoopbackServer::Request& request) {
    const Reply refusal{400, R"({"error":"bad command"})"};
    // The type must match exactly, so one with a charset added is refused. An '&' inside the
    // command arrives as %26; a bare one would start a second field.
    if (HeaderOf(request, "content-type") != "application/x-www-form-urlencoded" ||
        !request.body.starts_with("commands=") || request.body.find('&') != std::string::npos) {
        return refusal;
    }
    const auto text = FormDecoded(std::string_view(request.body).substr(9));
    if (!text) return refusal;
    const auto fetch = ReadCommand(*text);
    if (!fetch) return refusal;
    // Recorded once the shape is accepted but before the lookup, so a fetch of an unknown level,
    // answered [{"result":null}], is listed as well.
    fetches_.push_back(*fetch);
    const auto level = levels_.find(fetch->gid);
    const std::string result = level == levels_.end() ? "null" : level->second;
    return {200, R"([{"result":)" + result + "}]"};
}

}  // namespace lark::test
