#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/level/LevelData.h"
#include "platform/Result.h"
#include "platform/http/HttpClient.h"
#include "runtime/core/Event.h"

namespace lark::devtools {

// The level designers' tools server. Only two fixed paths of it are ever asked, only by POST, and
// nothing it answers is taken without checks: a reply that is too long, not JSON, not the level
// asked for or a level the board cannot build changes nothing.
inline constexpr std::string_view kLevelFetchPath = "/solvanelife/api.php";
inline constexpr std::string_view kScreenshotUploadPath =
    "/Brambleton/ad__min/level_screenshot_upload.php";
inline constexpr std::size_t kMaxReplySize = 1 << 20;
inline constexpr int kMaxGid = 999999;

// The server's address as "https://host[:port]", or "http://..." for this machine only, with
// nothing after the host but a "/". Anything else (another scheme, a path, a query, a user name)
// is refused, for the paths are fixed.
platform::Result<std::string> ToolsServerAddress(std::string_view url);

// The address the scenes use, set from the command line; empty when there is none.
std::string& ToolsServerBase();

// The one command the server is sent, by the JSON writer:
// {"cmd":"get_data","id":0[,"sandbox":true],"params":{"op":"select","from":"spec_game",
// "where":{"gid":N}}}.
std::string LevelFetchCommand(int gid, bool sandbox);
// The request for level `gid` (1 to 999999): a form with the one field "commands".
platform::Result<platform::HttpRequest> LevelFetchRequest(const std::string& address, int gid,
                                                          bool sandbox);
// The level of a reply: a JSON array whose first member's "result" is level `gid`, which the
// board can build. Inside a runtime only: the shipped tables and the kinds' templates are its.
platform::Result<std::shared_ptr<LevelData>> ReadLevelReply(const platform::HttpOutcome& outcome,
                                                            int gid);
// A server's text, fit for the log: cut short, ids masked.
std::string ServerTextForLog(const std::string& text);

// Asks for the record of one level and waits for the answer (at most the client's time-outs).
// Inside a runtime only, as ReadLevelReply.
platform::Result<std::shared_ptr<LevelData>> FetchLevelFromToolsServer(const std::string& address,
                                                                       int gid);

// The same on the frame loop, for the scenes: the completion gets the level. A failure is an error
// line and no call; with no tools server set, a warning and nothing sent. Answers whether it sent.
bool FetchLevelInScene(int gid, bool sandbox, rt::Delegate<std::shared_ptr<LevelData>> completion);

// Sends a request on the frame loop, for the scenes' other requests: `done` is called in a later
// frame, unless the request is aborted first.
platform::HttpClient::RequestId SendToToolsServer(const platform::HttpRequest& request,
                                                  rt::Delegate<const platform::HttpOutcome&> done);
void AbortToolsServerRequest(platform::HttpClient::RequestId id);

}  // namespace lark::devtools
