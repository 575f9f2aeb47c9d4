// The must-send files, as the game writes them (the input holds the request text, a zero byte and
// the type text). Loading never throws; requests that cannot all be read leave the files kept
// whole beside them; and what is parked is parked again, unchanged, after a save and a kill.
#include "fuzz/FuzzSupport.h"
#include "net/MustSendFiles.h"
#include "net/MustSendQueueData.h"
#include "net/NetworkClient.h"
#include "net/NetworkCore.h"
#include "net/NetworkDefines.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"

namespace lark::fuzz {
namespace {

struct Parked {
    int count = 0;
    std::string requests;
    std::string types;
};

Parked Load() {
    NetworkCore& core = NetworkClient::Instance()->networkCore();
    TestJSon types;
    Parked parked{core.GetFailedMsgQSize(), core.GetUnsentQueueData(types.eventList)};
    parked.types = platform::json::Write(types);
    return parked;
}

}  // namespace
}  // namespace lark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lark;
    using namespace lark::fuzz;
    const std::string_view input = Text(data, size);
    const std::size_t split = std::min(input.find('\0'), input.size());
    const std::string requestText(input.substr(0, split));
    const std::string typeText(input.substr(std::min(split + 1, input.size())));

    FuzzGame game;
    MustSendFiles{requestText, typeText}.Save();
    game.Restart();
    const Parked first = Load();
    const auto listed = platform::json::Read<TestJSon>(requestText);
    const bool whole = listed && std::ssize(listed->eventList) == first.count;
    const auto file = game.folders().persistent / NetworkDefines::NET_MUST_SEND_MESSAGES_FILE;
    Require(whole || requestText.empty() || platform::FileExists(file.string() + ".bad0"),
            "requests that cannot be read are kept", requestText);

    MustSendFiles{first.requests, first.types}.Save();
    game.Restart();
    const Parked second = Load();
    Require(second.count == first.count, "what is parked stays parked", first.requests);
    Require(second.requests == first.requests, "what is parked reads back unchanged",
            first.requests);
    return 0;
}
