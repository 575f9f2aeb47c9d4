#include "net/MustSendQueueData.h"

#include <limits>

#include "net/records/Requests.h"
#include "runtime/core/Log.h"

namespace lark {
namespace {

using platform::Failure;

// Leaves the counter room to go on from a stored number.
constexpr int kMaxNumber = std::numeric_limits<int>::max() / 2;

platform::Status ReadRequests(std::string_view requestText, std::string_view typeText,
                              RequestMap& requests) {
    if (typeText.empty()) return platform::kOk;
    const auto names = platform::json::Read<TestJSon>(typeText);
    if (!names) return Failure{names.error()};
    const auto texts = platform::json::Read<TestJSon>(requestText);
    if (!texts) return Failure{texts.error()};

    for (std::size_t i = 0; i < names->eventList.size(); ++i) {
        if (i == texts->eventList.size()) return Failure{"a request is missing"};
        const auto request = ReadParkedRequest(names->eventList[i], texts->eventList[i]);
        if (!request) return Failure{request.error()};
        const int number = (*request)->messageIdx;
        if (number <= 0 || number > kMaxNumber || !requests.emplace(number, *request).second) {
            return Failure{rt::Format("bad or repeated request number {0}", number)};
        }
    }
    return platform::kOk;
}

}  // namespace

std::string MustSendQueueData::GetJSonString(const RequestMap& requests,
                                             std::vector<std::string>& typeList) {
    TestJSon texts;
    for (const auto& [number, request] : requests) {
        texts.eventList.push_back(request->Json());
        typeList.push_back(request->ClassName());
    }
    return platform::json::Write(texts);
}

RequestMap MustSendQueueData::ToDic(std::string_view requestText, std::string_view typeText) {
    RequestMap requests;
    if (const platform::Status read = ReadRequests(requestText, typeText, requests); !read) {
        rt::LogError("Decryption error : {0}", read.error());
    }
    return requests;
}

}  // namespace lark
