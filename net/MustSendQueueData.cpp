/*
 * Turns parked requests into text and back in two forms: a pair of lists matched by position, and
 * single journal lines that each put or drop one request. Journal lines are changes to the queue,
 * so Replay works on the map that Read has filled. Read stops at the first problem, while Replay
 * passes over a bad line and goes on. Both take a request's number from the request itself.
 */
#include "net/MustSendQueueData.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "net/records/Requests.h"
#include "runtime/core/Log.h"

namespace lark {
namespace {

using platform::Failure;

constexpr int kMaxNumber = MustSendQueueData::kMaxNumber;

// A put entry has put, type and text; a drop entry has drop alone. Optional fields let ReplayEntry
// tell a missing one from zero or an empty text.
struct JournalEntry {
    std::optional<int> put;
    std::optional<int> drop;
    std::optional<std::string> type;
    std::optional<std::string> text;

    void MapFields(platform::json::Fields& fields) { JSON_FIELDS(fields, put, drop, type, text); }
};

bool IsNumber(int number) {
    return MustSendQueueData::IsNumber(number);
}

// A request made while the counter could not be read has a number of its own below zero, which is
// never sent: the next run that can read the counter numbers it anew.
bool IsJournalNumber(int number) {
    // The bound is 1073741823, so 1, -1 and -1073741823 pass, while 0 and 1073741824 do not.
    return IsNumber(number) || (number < 0 && number >= -kMaxNumber);
}

platform::Status ReplayEntry(const std::string& line, RequestMap& requests, int& highest) {
    const auto entry = platform::json::Read<JournalEntry>(line);
    if (!entry) return Failure{entry.error()};
    if (entry->drop && IsJournalNumber(*entry->drop) && !entry->put) {
        requests.erase(*entry->drop);
        // A dropped number counts too, or it could be given out again: put 7 and drop 7 leave no
        // request, but highest is 7. Dropping a number that is not in the map changes nothing
        // else.
        highest = std::max(highest, *entry->drop);
        return platform::kOk;
    }
    if (!entry->put || !entry->type || !entry->text) return Failure{"not a journal entry"};
    const auto request = ReadParkedRequest(*entry->type, *entry->text);
    if (!request) return Failure{request.error()};
    const int number = (*request)->messageIdx;
    // The number stands both in the entry and inside the request's text, and the two must agree.
    if (!IsJournalNumber(number) || number != *entry->put) {
        return Failure{rt::Format("bad request number {0}", number)};
    }
    // A later put replaces an earlier one under the same number, whereas in the queue files a
    // repeat is an error.
    requests.insert_or_assign(number, *request);
    highest = std::max(highest, number);
    return platform::kOk;
}

platform::Status ReadRequests(std::string_view requestText, std::string_view typeText,
                              RequestMap& requests) {
    if (typeText.empty() && requestText.empty()) return platform::kOk;
    const auto names = platform::json::Read<TestJSon>(typeText);
    if (!names) return Failure{names.error()};
    const auto texts = platform::json::Read<TestJSon>(requestText);
    if (!texts) return Failure{texts.error()};

    for (std::size_t i = 0; i < names->eventList.size(); ++i) {
        // With three names and two texts this fails at i = 2, and the two requests before it stay
        // in the map.
        if (i == texts->eventList.size()) return Failure{"a request is missing"};
        const auto request = ReadParkedRequest(names->eventList[i], texts->eventList[i]);
        if (!request) return Failure{request.error()};
        const int number = (*request)->messageIdx;
        // Numbers below zero are refused here, though the journal may hold them. On a repeat, the
        // first request stays.
        if (!IsNumber(number) || !requests.emplace(number, *request).second) {
            return Failure{rt::Format("bad or repeated request number {0}", number)};
        }
    }
    // The loop runs over the names, so surplus texts show up only here.
    if (texts->eventList.size() > names->eventList.size()) return Failure{"a type is missing"};
    return platform::kOk;
}

}  // namespace

std::string MustSendQueueData::GetJSonString(const RequestMap& requests,
                                             std::vector<std::string>& typeList) {
    TestJSon texts;
    // One pass fills both lists, so equal positions mean the same request. That holds only if
    // typeList comes in empty, since names are added behind what it has.
    for (const auto& [number, request] : requests) {
        texts.eventList.push_back(request->Json());
        typeList.push_back(request->ClassName());
    }
    return platform::json::Write(texts);
}

std::string MustSendQueueData::PutEntry(const NetEvent& request) {
    return platform::json::Write(JournalEntry{
        .put = request.messageIdx, .type = request.ClassName(), .text = request.Json()});
}

std::string MustSendQueueData::DropEntry(int messageIdx) {
    return platform::json::Write(JournalEntry{.drop = messageIdx});
}

void MustSendQueueData::Replay(const std::vector<std::string>& entries, RequestMap& requests,
                               int& highest, std::vector<std::string>& unreadable) {
    for (const std::string& entry : entries) {
        if (const platform::Status status = ReplayEntry(entry, requests, highest); !status) {
            rt::LogError("Decryption error : {0}", status.error());
            unreadable.push_back(entry);
        }
    }
}

bool MustSendQueueData::Read(std::string_view requestText, std::string_view typeText,
                             RequestMap& requests) {
    const platform::Status read = ReadRequests(requestText, typeText, requests);
    if (!read) rt::LogError("Decryption error : {0}", read.error());
    return static_cast<bool>(read);
}

RequestMap MustSendQueueData::ToDic(std::string_view requestText, std::string_view typeText) {
    RequestMap requests;
    // The result is dropped on purpose: after a failure the caller gets the requests read up to
    // that point.
    std::ignore = Read(requestText, typeText, requests);
    return requests;
}

}  // namespace lark
