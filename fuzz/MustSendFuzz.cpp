// The must-send files, as the game writes them: the input holds the request text, the type text,
// the journal and the counter, each ended by a zero byte (the last two may be left out). Loading
// never throws; what cannot be read is kept whole beside its file; what the files say is parked is
// parked; no number is ever given twice; and what is parked is parked again, unchanged, after a
// save and a kill. A journal entry that cannot be read is kept aside on its own.
#include <charconv>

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
    RequestMap requests;
    std::string requestText;
    std::string typeText;
    int highest = 0;  // The highest number given out.
};

Parked Load() {
    NetworkCore& core = NetworkClient::Instance()->networkCore();
    TestJSon types;
    Parked parked;
    parked.requestText = core.GetUnsentQueueData(types.eventList);
    parked.typeText = platform::json::Write(types);
    parked.requests = MustSendQueueData::ToDic(parked.requestText, parked.typeText);
    parked.highest = core.HighestNumberGiven();
    return parked;
}

std::vector<std::string> Parts(std::string_view input) {
    std::vector<std::string> parts;
    for (int i = 0; i < 3; ++i) {
        const std::size_t end = std::min(input.find('\0'), input.size());
        parts.emplace_back(input.substr(0, end));
        input.remove_prefix(std::min(end + 1, input.size()));
    }
    parts.emplace_back(input);
    return parts;
}

std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t end; (end = text.find('\n')) != std::string_view::npos;) {
        if (end > 0) lines.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace
}  // namespace lark::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lark;
    using namespace lark::fuzz;
    const std::vector<std::string> parts = Parts(Text(data, size));
    const std::string& requestText = parts[0];
    const std::string& typeText = parts[1];
    const std::string& journal = parts[2];
    const std::string& counter = parts[3];

    FuzzGame game;
    const std::filesystem::path folder = game.folders().persistent;
    const auto file = [&](const char* name) { return folder / name; };
    MustSendFiles{requestText, typeText}.Save();
    if (!journal.empty()) {
        (void)platform::WriteFileWhole(file(NetworkDefines::NET_MUST_SEND_JOURNAL_FILE), journal);
    }
    if (counter.empty()) {
        std::filesystem::remove(file(NetworkDefines::NET_MUST_SEND_COUNTER_FILE));
    } else {
        (void)platform::WriteFileWhole(file(NetworkDefines::NET_MUST_SEND_COUNTER_FILE), counter);
    }
    game.Restart();
    const Parked first = Load();

    // What the files say, read on their own.
    RequestMap expected;
    const bool whole = MustSendQueueData::Read(requestText, typeText, expected);
    int highest = expected.empty() ? 0 : expected.rbegin()->first;
    std::vector<std::string> unreadable;
    MustSendQueueData::Replay(LinesOf(journal), expected, highest, unreadable);
    if (const std::size_t last = journal.rfind('\n'); last + 1 < journal.size()) {
        unreadable.push_back(journal.substr(last == std::string::npos ? 0 : last + 1));
    }
    std::string unreadableText;
    for (const std::string& entry : unreadable) unreadableText += entry + "\n";
    // A number at the bound leaves none for a new request: the files are kept as they are.
    const bool exhausted = first.highest >= MustSendQueueData::kMaxNumber;

    Require(whole || exhausted ||
                platform::FileExists(file(NetworkDefines::NET_MUST_SEND_MESSAGES_FILE).string() +
                                     ".bad0"),
            "requests that cannot be read are kept", requestText);
    Require(unreadable.empty() || exhausted ||
                KeptAside(file(NetworkDefines::NET_MUST_SEND_JOURNAL_FILE), unreadableText),
            "a journal entry that cannot be read is kept on its own", journal);
    Require(exhausted || !platform::FileExists(file(NetworkDefines::NET_MUST_SEND_JOURNAL_FILE)),
            "the journal is folded into the queue files at the start", journal);

    int stored = 0;
    const char* end = counter.data() + counter.size();
    const auto [stop, error] = std::from_chars(counter.data(), end, stored);
    const bool counterRead = error == std::errc{} && stop == end && stored >= 0 &&
                             stored <= MustSendQueueData::kMaxNumber;
    Require(counter.empty() || counterRead || exhausted ||
                KeptAside(file(NetworkDefines::NET_MUST_SEND_COUNTER_FILE), counter),
            "a counter that cannot be read is kept", counter);
    Require(!counterRead || first.highest >= stored, "the counter never goes back", counter);

    // Requests that were held for want of the counter get numbers of their own, above all others.
    Require(first.requests.size() == expected.size(), "what the files say is parked is parked",
            first.requests.size() < expected.size() ? "fewer" : "more");
    for (const auto& [number, request] : expected) {
        Require(number < 0 || first.requests.contains(number), "a parked request keeps its number",
                std::to_string(number));
    }
    Require(exhausted || first.requests.empty() || first.requests.begin()->first > 0,
            "no request is left with a number that stands in for one", first.requestText);
    Require(first.highest >= highest &&
                (first.requests.empty() || first.highest >= first.requests.rbegin()->first),
            "no number that the files hold is given again", std::to_string(first.highest));

    if (exhausted) return 0;
    MustSendFiles{first.requestText, first.typeText, {}, first.highest}.Save();
    game.Restart();
    const Parked second = Load();
    Require(second.requests.size() == first.requests.size(), "what is parked stays parked",
            first.requestText);
    Require(second.requestText == first.requestText, "what is parked reads back unchanged",
            first.requestText);
    Require(second.highest >= first.highest, "the counter never goes back after a save",
            std::to_string(second.highest));
    return 0;
}
