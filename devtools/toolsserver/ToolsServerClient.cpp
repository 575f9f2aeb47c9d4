/*
 * Fetches level records by a form post and admits a reply only after a chain of checks. A level
 * number becomes a JSON command, then a request; the outcome becomes a LevelData or a failure that
 * says which check refused it. Two routes share that request builder and reply reader: a blocking
 * one that pumps a client of its own, and one for scenes, whose requests go through a single link
 * pumped once per frame. The scene route logs failures where the blocking one returns them.
 */
#include "devtools/toolsserver/ToolsServerClient.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <map>
#include <optional>
#include <thread>

#include "blocks/LevelTemplates.h"
#include "board/matching/BuiltKinds.h"
#include "data/level/LevelLayout.h"
#include "framework/core/Singleton.h"
#include "net/NetworkDefines.h"
#include "net/SafeText.h"
#include "net/records/Requests.h"
#include "platform/json/Json.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/Static.h"

namespace lark::devtools {
namespace {

constexpr std::size_t kLoggedReply = 300;

struct Where {
    int gid = 0;
    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, gid); }
};

struct Params {
    std::string op = "select";
    std::string from = "spec_game";
    Where where;
    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, op, from, where); }
};

// The members' names are the JSON keys the server reads, here and in the nested structs, so
// renaming one changes the request.
struct Command {
    std::string cmd = "get_data";
    int id = 0;
    std::optional<bool> sandbox;  // The level picker's alone.
    Params params;
    void MapFields(platform::json::Fields& fields) {
        JSON_FIELDS(fields, cmd, id, sandbox, params);
    }
};

// Spelled out as ranges because std::isalnum depends on the locale.
bool IsUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

// Works byte by byte: "{" is 0x7B, so its halves 7 and 11 give "%7B". A space becomes "%20", not
// "+", and a UTF-8 character gives one group for each of its bytes.
std::string FormEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        if (IsUnreserved(c)) {
            encoded += c;
        } else {
            // Where char is signed, a byte from 0x80 up is negative, and shifting it would give an
            // index below zero.
            const auto byte = static_cast<unsigned char>(c);
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 15];
        }
    }
    return encoded;
}

// The whole text must be the number: "80a" stops short of the end, an empty text is an error, and
// "0" and "65536" are out of range.
bool IsPort(std::string_view text) {
    int port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    return error == std::errc{} && end == text.data() + text.size() && port >= 1 && port <= 65535;
}

bool IsHost(std::string_view host) {
    if (host.empty()) return false;
    // For "[::1]:8080" close is 4 and rest is ":8080". A close of 1 means empty brackets.
    if (host.front() == '[') {  // An IPv6 address, perhaps with a port.
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos || close == 1) return false;
        const std::string_view rest = host.substr(close + 1);
        return rest.empty() || (rest.front() == ':' && IsPort(rest.substr(1)));
    }
    // Without a colon, substr takes the whole text as the name. A second colon falls into the port
    // and fails there, as does "host:" with nothing after it. An "@" is not among the name's
    // characters, which keeps user names out.
    const std::size_t colon = host.find(':');
    const std::string_view name = host.substr(0, colon);
    if (name.empty() || !std::ranges::all_of(
                            name, [](char c) { return IsUnreserved(c) && c != '~' && c != '_'; })) {
        return false;
    }
    return colon == std::string_view::npos || IsPort(host.substr(colon + 1));
}

// Sends and pumps the scenes' requests, across scene loads.
class ToolsServerLink final : public Singleton<ToolsServerLink> {
public:
    platform::HttpClient client;

private:
    // Requests sent through the link advance only here, so their callbacks run on the frame loop.
    void Update() override { client.Pump(); }
};

}  // namespace

platform::Result<std::string> ToolsServerAddress(std::string_view url) {
    const auto refuse = [&](std::string_view why) {
        return platform::Failure{rt::Format("Refused tools server address {0}: {1}", url, why)};
    };
    std::string_view rest;
    bool secure = false;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
        secure = true;
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return refuse("it is neither https:// nor http://");
    }
    // For "host:8443/" end is 9, host is "host:8443" and after is "/". With nothing after the
    // host, end is npos, which substr would throw on, hence the choice below.
    const std::size_t end = rest.find_first_of("/?#");
    const std::string_view host = rest.substr(0, end);
    const std::string_view after = end == std::string_view::npos ? "" : rest.substr(end);
    if (!IsHost(host)) return refuse("no host, or not a plain host name and port");
    if (!after.empty() && after != "/") return refuse("the paths on the server are fixed");
    // Drops the final "/" so that a path, which starts with its own, can be appended directly.
    std::string address(url.substr(0, url.size() - after.size()));
    if (!secure && !platform::IsLoopback(address + "/")) {
        return refuse("plain http only to this machine");
    }
    return address;
}

std::string& ToolsServerBase() {
    static std::string& base = rt::Static<std::string>();
    return base;
}

std::string LevelFetchCommand(int gid, bool sandbox) {
    Command command;
    // Set only for true: the key is left out for false, never written as false.
    if (sandbox) command.sandbox = true;
    command.params.where.gid = gid;
    return platform::json::Write(command);
}

// Joins address and path as they stand, so address must have the form that ToolsServerAddress
// returns, without a final "/".
platform::Result<platform::HttpRequest> LevelFetchRequest(const std::string& address, int gid,
                                                          bool sandbox) {
    if (gid < 1 || gid > kMaxGid) {
        return platform::Failure{
            rt::Format("No level {0} on the tools server: levels are 1 to {1}", gid, kMaxGid)};
    }
    return platform::HttpRequest{
        .method = platform::HttpMethod::Post,
        .url = address + std::string(kLevelFetchPath),
        .headers = {"Content-Type: application/x-www-form-urlencoded"},
        .body = "commands=" + FormEncoded(LevelFetchCommand(gid, sandbox)),
        .extraCaFile = NetworkDefines::extraCaFile,
        .maxResponseSize = kMaxReplySize,
    };
}

// The first cut, to 1200 bytes, bounds the work of masking. Masking comes before the cut to 300,
// which could otherwise split an id and leave part of it unmasked. The dots are added only when
// something was cut here.
std::string ServerTextForLog(const std::string& text) {
    std::string safe = SafeText(text.substr(0, 4 * kLoggedReply), Net_CheckVersion{});
    if (safe.size() > kLoggedReply) safe = safe.substr(0, kLoggedReply) + "...";
    return safe;
}

platform::Result<std::shared_ptr<LevelData>> ReadLevelReply(const platform::HttpOutcome& outcome,
                                                            int gid) {
    // A missing runtime is the caller's mistake and throws; whatever the server does wrong comes
    // back as a Failure.
    if (!rt::Runtime::Exists()) throw std::logic_error("A level is read inside a runtime");
    const auto fail = [gid](const std::string& why) {
        return platform::Failure{rt::Format("The tools server's level {0}: {1}", gid, why)};
    };
    if (outcome.state != platform::HttpState::Finished || !outcome.response) {
        return fail(
            rt::Format("no answer ({0}: {1})", platform::NameOf(outcome.state), outcome.error));
    }
    const platform::HttpResponse& response = *outcome.response;
    // Redirects are not followed: an answer is 2xx or nothing.
    if (response.status < 200 || response.status > 299) {
        return fail(rt::Format("status {0} {1}", response.status, response.message));
    }
    if (response.body.size() > kMaxReplySize) return fail("the reply is longer than 1 MB");
    // The last argument turns exceptions off: bad JSON gives a discarded value, tested next.
    const nlohmann::json reply = nlohmann::json::parse(response.body, nullptr, false);
    if (reply.is_discarded()) {
        return fail("the reply is not JSON: " + ServerTextForLog(response.body));
    }
    if (!reply.is_array() || reply.empty() || !reply.front().is_object() ||
        !reply.front().contains("result")) {
        return fail("the reply is not a list whose first entry has a result: " +
                    ServerTextForLog(response.body));
    }
    const nlohmann::json& result = reply.front()["result"];
    // Null is told apart from other wrong types because it means that the level does not exist.
    if (result.is_null()) return fail("the server has no such level");
    if (!result.is_object()) return fail("the result is not a level record");
    // Filled privately and handed over only after the last check, so a refused reply leaves no
    // half-read level with the caller.
    auto level = std::make_shared<LevelData>();
    // ReadInto is given text, so the result is written out as JSON again.
    if (const auto read = platform::json::ReadInto(result.dump(), *level); !read) {
        return fail("the result is not a level record: " + read.error());
    }
    if (level->gid != gid) return fail(rt::Format("the server sent level {0}", level->gid));
    // Which kinds this build makes is known from their templates.
    RegisterLevelTemplates();
    // A trial run: the layout is discarded, and only whether it could be made counts.
    if (const auto layout = LevelLayout::Parse(*level, BlockTables::Shipped(), IsKindBuilt);
        !layout) {
        return fail("the board cannot be built from it: " + layout.error());
    }
    return level;
}

platform::Result<std::shared_ptr<LevelData>> FetchLevelFromToolsServer(const std::string& address,
                                                                       int gid) {
    const auto base = ToolsServerAddress(address);
    if (!base) return platform::Failure{base.error()};
    const auto request = LevelFetchRequest(*base, gid, false);
    if (!request) return platform::Failure{request.error()};
    platform::HttpClient client;
    std::optional<platform::HttpOutcome> outcome;
    // The callback writes to a local, which is sound because this function does not return before
    // the outcome is there.
    client.Send(*request, [&outcome](const platform::HttpOutcome& ended) { outcome = ended; });
    // The client's own time-outs end the wait.
    while (!outcome) {
        client.Pump();
        // Sleeps briefly between pumps to spare the processor, but not once the answer has come.
        if (!outcome) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return ReadLevelReply(*outcome, gid);
}

platform::HttpClient::RequestId SendToToolsServer(const platform::HttpRequest& request,
                                                  rt::Delegate<const platform::HttpOutcome&> done) {
    return ToolsServerLink::Instance()->client.Send(
        request, [done = std::move(done)](const platform::HttpOutcome& outcome) { done(outcome); });
}

void AbortToolsServerRequest(platform::HttpClient::RequestId id) {
    // Without a link nothing has been sent, so there is nothing to abort and no reason to ask for
    // an instance.
    if (ToolsServerLink::HasInstance()) ToolsServerLink::Instance()->client.Abort(id);
}

// True means only that the request went out. A bad reply shows up later, as a log line, and
// completion is then not called.
bool FetchLevelInScene(int gid, bool sandbox, rt::Delegate<std::shared_ptr<LevelData>> completion) {
    const std::string& base = ToolsServerBase();
    if (base.empty()) {
        rt::LogWarning("No tools server: start the game with --tools-server URL to fetch level {0}",
                       gid);
        return false;
    }
    const auto request = LevelFetchRequest(base, gid, sandbox);
    if (!request) {
        rt::LogError("{0}", request.error());
        return false;
    }
    rt::Log("Fetching level {0} from the tools server", gid);
    // The level number and the completion are captured by value, since this call has returned by
    // the time the reply comes.
    SendToToolsServer(*request, {nullptr, [gid, completion](const platform::HttpOutcome& outcome) {
                                     auto level = ReadLevelReply(outcome, gid);
                                     if (!level) {
                                         rt::LogError("{0}", level.error());
                                         return;
                                     }
                                     completion(*level);
                                 }});
    return true;
}

}  // namespace lark::devtools
