#pragma once

#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "net/records/NetEvent.h"

namespace lark {

// The shape of both must-send files.
struct TestJSon {
    std::vector<std::string> eventList;

    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, eventList); }
};

// Requests by their numbers.
using RequestMap = std::map<int, NetEventPtr>;

// Parked requests as two texts that go together: their JSON texts and their class names.
struct MustSendQueueData {
    // The highest request number there is. It leaves the counter room to go on from a stored
    // number without overflow, but no number above it is given: the loader refuses those.
    static constexpr int kMaxNumber = std::numeric_limits<int>::max() / 2;
    static bool IsNumber(int number) { return number > 0 && number <= kMaxNumber; }

    // Returns the request text and appends the class names to `typeList`.
    static std::string GetJSonString(const RequestMap& requests,
                                     std::vector<std::string>& typeList);
    // The first thing that cannot be read ends the reading, with an error line.
    static RequestMap ToDic(std::string_view requestText, std::string_view typeText);
    // The same into `requests`; true when both texts were read whole: as many requests as names,
    // each of them readable.
    static bool Read(std::string_view requestText, std::string_view typeText, RequestMap& requests);

    // Journal entries: a request that is kept, under its number, or the number of one let go.
    static std::string PutEntry(const NetEvent& request);
    static std::string DropEntry(int messageIdx);
    // Applies the entries in order; `highest` rises to every number they name. An entry that
    // cannot be read is left out, with an error line, and added to `unreadable`; the others
    // apply all the same.
    static void Replay(const std::vector<std::string>& entries, RequestMap& requests, int& highest,
                       std::vector<std::string>& unreadable);
};

}  // namespace lark
