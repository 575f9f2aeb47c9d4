#pragma once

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
    // Returns the request text and appends the class names to `typeList`.
    static std::string GetJSonString(const RequestMap& requests,
                                     std::vector<std::string>& typeList);
    // The first thing that cannot be read ends the reading, with an error line.
    static RequestMap ToDic(std::string_view requestText, std::string_view typeText);

    // Journal entries: a request that is kept, under its number, or the number of one let go.
    static std::string PutEntry(const NetEvent& request);
    static std::string DropEntry(int messageIdx);
    // Applies the entries in order; `highest` rises to every number they name. The first that
    // cannot be read ends it, with an error line, and false.
    static bool Replay(const std::vector<std::string>& entries, RequestMap& requests, int& highest);
};

}  // namespace lark
